/*
 * Checks what the bar holds and where it shows it. AddItem copies a template into the first blank
 * slot, under that slot's anchor. Selecting an item raises its anchor, and UseItem, which works
 * only on the selected item, takes the item out once its uses run out and moves the later ones
 * forward. The number of items held then decides the page and the scroll position. Slots and page
 * are read directly, while a scrolled strip is read after enough frames for its 0.2 s animation to
 * finish.
 */
#include <gtest/gtest.h>

#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/inventory/piece_get_event.h"
#include "tests/game/inventory/inventory_world.h"

using inventory_testing::InventoryWorld;
using inventory_testing::kIconStart;
using inventory_testing::kSlot;
using Strings = std::vector<std::string>;

namespace {

// Rounds to three decimals, so that heights such as -3.95004 and -3.95 compare equal.
float Near(float value) { return std::round(value * 1000) / 1000; }

TEST(ItemSlotsTest, TheBarTemplateGivesTenAnchorsInSlotOrderOnTheIconStrip) {
  InventoryWorld w;
  ItemManager& bar = w.bar();
  ASSERT_EQ(bar.m_PosList.size(), 10u);
  // Slot 0 is at x -1.6 and slot 9 at -1.6 + 7.2 = 5.6. Slots 0 to 4, up to x 1.6, are in view
  // while the strip is at its start.
  for (int i = 0; i < 10; ++i) {
    engine::GameObject& anchor = w.Anchor(i);
    EXPECT_EQ(anchor.name(), "prf_if_bg_icon_no_0" + std::to_string(i));
    EXPECT_EQ(anchor.parent(), &w.IconStrip());
    EXPECT_NEAR(anchor.position().x, -1.6f + kSlot * i, 1e-4) << "slot " << i;
    EXPECT_LT(anchor.position().y, -3.8f) << "inside the bar area";
  }
  // Other tests compare the strip's world x with kIconStart and rely on this.
  EXPECT_NEAR(w.IconStrip().position().x, w.IconStrip().local_position().x, 1e-5)
      << "the icon strip's local and world x coincide";
  EXPECT_NEAR(bar.m_DisXScrollBG, 0.25f, 1e-4);
  EXPECT_EQ(bar.m_CatPieceManager.get(), &w.counter());
  EXPECT_TRUE(bar.m_ItemWindow);
  ASSERT_TRUE(w.input());
  EXPECT_TRUE(w.input()->m_OnDownCallback && w.input()->m_OnDragCallback && w.input()->m_OnUpCallback);
  EXPECT_FALSE(w.Shown(bar.m_ArrowBack));
  EXPECT_FALSE(w.Shown(bar.m_ArrowNext));
  EXPECT_FALSE(w.window().game_object().active_self());
}

TEST(ItemSlotsTest, AnAddedItemIsAMaskedCopyUnderItsAnchorSlightlyBelowIt) {
  InventoryWorld w;
  w.WriteItem("Key", "KEY1");
  ItemData* prefab = w.Template("Key");
  // A height other than zero shows that the copy's offset is added to the template's own position:
  // 0.3 - 0.04 = 0.26.
  prefab->game_object().set_local_position({0, 0.3f, 0});
  w.bar().AddItem(prefab, true);

  ItemData* item = w.Slot(0);
  ASSERT_TRUE(item);
  EXPECT_NE(item, prefab);
  EXPECT_EQ(item->game_object().parent(), &w.Anchor(0));
  EXPECT_FLOAT_EQ(item->game_object().local_position().y, 0.26f);
  EXPECT_EQ(item->m_ItemManager.get(), &w.bar());
  // The press listener goes on the copy, while the template keeps none.
  EXPECT_EQ(item->m_PressEvent.listener_count(), 1u);
  EXPECT_EQ(item->game_object().GetComponent<engine::SpriteRenderer>()->mask_interaction,
            engine::MaskInteraction::VisibleInsideMask);
  EXPECT_FALSE(item->m_bStart);
  EXPECT_EQ(prefab->game_object().parent(), nullptr) << "the template stays where it is";
  EXPECT_EQ(prefab->m_PressEvent.listener_count(), 0u);
  EXPECT_EQ(w.bar().GetItemDataNum(), 1);
  EXPECT_EQ(w.bar().GetBlankItemDataIndex(), 1);
}

TEST(ItemSlotsTest, TheSixthItemScrollsTheBarToItsEndAndClearsTheSelection) {
  InventoryWorld w;
  w.AddMany(5);
  w.Frames(1);
  w.Tap(w.Slot(2));
  ASSERT_EQ(w.bar().GetSelect(), w.Slot(2));
  EXPECT_EQ(w.bar().m_PageNo, 0);

  w.WriteItem("Sixth", "SHOVEL");
  // Six items exceed the five visible slots by one, so the strip moves one step to 0.95 and slot 5
  // goes from x 2.4 to 1.6.
  w.Add("Sixth");
  EXPECT_EQ(w.bar().m_PageNo, 1);
  EXPECT_TRUE(w.Shown(w.bar().m_ArrowBack));
  EXPECT_FALSE(w.Shown(w.bar().m_ArrowNext));
  EXPECT_EQ(w.bar().GetSelect(), nullptr);
  EXPECT_FALSE(w.bar().m_SelCursol);
  w.Seconds(0.2f);
  EXPECT_NEAR(w.IconStrip().position().x, kIconStart - kSlot, 1e-4);
  EXPECT_NEAR(w.BackgroundStrip().local_position().x, 3.9f - 1.56f, 1e-4);
  EXPECT_NEAR(w.Slot(5)->game_object().position().x, 1.6f, 1e-4) << "the last item shows in the last visible slot";
}

TEST(ItemSlotsTest, AFullBarDropsTheItemWithoutAPopupAndStillScrollsToItsEnd) {
  InventoryWorld w;
  w.AddMany(10);
  w.Seconds(0.6f);
  // Back to the start first, so that the scroll caused by the rejected item can be seen.
  w.bar().ChangePage(-1);
  w.Seconds(0.6f);
  ASSERT_NEAR(w.IconStrip().position().x, kIconStart, 1e-4);

  // The item asks for a popup as far as it can, with isDirect false and both pictures present.
  w.WriteItem("Extra", "BROOM", 1, true, true);
  w.Add("Extra", false);
  EXPECT_EQ(w.bar().GetItemDataNum(), 10);
  EXPECT_EQ(w.bar().GetBlankItemDataIndex(), -1);
  EXPECT_FALSE(w.window().game_object().active_self()) << "no popup";
  EXPECT_EQ(w.bar().m_PageNo, 1);
  w.Seconds(0.6f);
  EXPECT_NEAR(w.IconStrip().position().x, kIconStart - 5 * kSlot, 1e-4) << "ten items: five steps";
}

TEST(ItemSlotsTest, ACatPieceGoesToThePieceEffectAndNeverTakesASlot) {
  InventoryWorld w;
  w.AddMany(6);
  w.Seconds(0.2f);
  w.bar().ChangePage(-1);
  w.Seconds(0.2f);
  w.WriteItem("Piece3", "CAT_PIECE3");
  w.Add("Piece3", false);

  EXPECT_EQ(w.bar().GetItemDataNum(), 6);
  EXPECT_EQ(w.bar().m_PageNo, 0) << "no page change";
  EXPECT_FALSE(w.window().game_object().active_self()) << "no popup";
  auto effects = w.t.engine().scenes().FindObjectsOfType<PieceGetEvent>();
  ASSERT_EQ(effects.size(), 1u);
  // Piece numbers start at 0, so CAT_PIECE3 is number 2.
  EXPECT_EQ(effects[0]->m_No, 2);
  EXPECT_EQ(effects[0]->m_CatPieceManager.get(), &w.counter());
}

// Uses the selected item `uses` times; reports after each use whether it is still held.
Strings UseRepeatedly(int use_count, int uses) {
  InventoryWorld w;
  w.WriteItem("Tool", "SCISSORS", use_count);
  ItemData* tool = w.Add("Tool");
  w.Frames(1);
  w.Tap(tool);
  Strings held;
  for (int i = 0; i < uses; ++i) {
    w.bar().UseItem(w.bar().GetSelect());
    // The item has left its slot by the next frame, so the state is read after one.
    w.Frames(1);
    // Count and selection must agree; "odd" marks a mix of the two, such as an item that is gone
    // while something is still selected.
    const bool stays = w.bar().GetItemDataNum() == 1 && w.bar().GetSelect() == w.Slot(0);
    held.push_back(stays ? "held" : (w.bar().GetItemDataNum() == 0 && !w.bar().GetSelect() ? "gone" : "odd"));
  }
  return held;
}

TEST(ItemSlotsTest, UseCountsDecideWhenAnItemLeaves) {
  EXPECT_EQ(UseRepeatedly(-1, 5), (Strings{"held", "held", "held", "held", "held"})) << "unlimited";
  // A count of 3 lasts until the third use, while 0 and 1 both end with the first. Only the
  // negative count above does not run out.
  EXPECT_EQ(UseRepeatedly(3, 3), (Strings{"held", "held", "gone"}));
  EXPECT_EQ(UseRepeatedly(0, 1), (Strings{"gone"}));
  EXPECT_EQ(UseRepeatedly(1, 1), (Strings{"gone"}));
}

TEST(ItemSlotsTest, UsingAnItemThatIsNotSelectedDoesNothing) {
  InventoryWorld w;
  w.AddMany(2);
  w.Frames(1);
  w.bar().UseItem(w.Slot(0));
  w.Frames(1);
  EXPECT_EQ(w.bar().GetItemDataNum(), 2);
  EXPECT_EQ(w.Slot(0)->m_UseCount, 1);
}

TEST(ItemSlotsTest, UsingTheThirdOfSixMovesTheLaterOnesForwardAndReturnsToTheStart) {
  InventoryWorld w;
  w.AddMany(6);
  w.Seconds(0.2f);
  ASSERT_EQ(w.bar().m_PageNo, 1);
  ItemData* third = w.Slot(2);
  w.bar().SelectItem(third);
  // Taken after the selection has raised the anchor by 0.1, so the drop checked below brings it
  // back to rest.
  const float anchor_y = w.Anchor(2).position().y;
  w.bar().UseItem(third);
  EXPECT_FLOAT_EQ(w.Anchor(2).position().y, anchor_y - 0.1f) << "its anchor is lowered on the way out";
  w.Frames(1);

  EXPECT_EQ(w.SlotNames(), (Strings{"I0", "I1", "I3", "I4", "I5", "-", "-", "-", "-", "-"}));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(w.Slot(i)->game_object().parent(), &w.Anchor(i)) << "slot " << i;
  // Five items remain and fit in view, so there is nothing to page to and both arrows go.
  EXPECT_EQ(w.bar().m_PageNo, 0);
  EXPECT_FALSE(w.Shown(w.bar().m_ArrowBack));
  EXPECT_FALSE(w.Shown(w.bar().m_ArrowNext));
  w.Seconds(0.2f);
  EXPECT_NEAR(w.IconStrip().position().x, kIconStart, 1e-4);
}

TEST(ItemSlotsTest, ThePageAfterAUseDependsOnWhatRemains) {
  struct Case {
    int held;
    int page_before;
    int page_after;
    float strip_after;
  };
  // Seven less one leaves six, one more than fits, so the bar goes to its end at 1.75 - 0.8 =
  // 0.95. Four less one leaves three, which fit, so it stays at the start.
  for (const Case& c : {Case{7, 0, 1, kIconStart - kSlot}, Case{4, 0, 0, kIconStart}}) {
    InventoryWorld w;
    w.AddMany(c.held);
    w.Seconds(0.3f);
    if (c.held > 5) w.bar().ChangePage(-1);
    w.Seconds(0.3f);
    ASSERT_EQ(w.bar().m_PageNo, c.page_before);
    w.bar().SelectItem(w.Slot(0));
    w.bar().UseItem(w.Slot(0));
    // The page is settled within UseItem, before another frame runs.
    EXPECT_EQ(w.bar().m_PageNo, c.page_after) << c.held << " held";
    w.Seconds(0.3f);
    EXPECT_EQ(w.bar().GetItemDataNum(), c.held - 1);
    EXPECT_NEAR(w.IconStrip().position().x, c.strip_after, 1e-4) << c.held << " held";
  }
}

TEST(ItemSlotsTest, SortPosClosesOnlyTheFirstOfTwoGaps) {
  InventoryWorld w;
  w.AddMany(4);
  ItemManager& bar = w.bar();
  bar.m_ItemArray[1].Reset();
  bar.m_ItemArray[2].Reset();
  // From the first gap on, later slots move forward by one: the empty slot 2 moves into slot 1,
  // and I3 goes from slot 3 to slot 2. One call therefore makes up for one removal.
  bar.SortPos();
  EXPECT_EQ(w.SlotNames(), (Strings{"I0", "-", "I3", "-", "-", "-", "-", "-", "-", "-"}));
  EXPECT_EQ(w.Slot(2)->game_object().parent(), &w.Anchor(2));
  EXPECT_FLOAT_EQ(w.Slot(2)->game_object().local_position().y, -0.04f) << "keeps its offset below the anchor";
}

TEST(ItemSlotsTest, SelectingRaisesTheAnchorAndMovesOneCursorWithTheSelection) {
  InventoryWorld w;
  w.AddMany(3);
  w.Frames(1);
  ItemData* a = w.Slot(0);
  ItemData* b = w.Slot(1);
  const float rest = w.Anchor(0).position().y;

  w.Tap(a);
  EXPECT_EQ(w.bar().GetSelect(), a);
  EXPECT_FLOAT_EQ(w.Anchor(0).position().y, rest + 0.1f);
  engine::GameObject* cursor = w.bar().m_SelCursol.get();
  ASSERT_TRUE(cursor);
  EXPECT_EQ(cursor->parent(), &w.IconStrip()) << "the cursor scrolls with the items";
  EXPECT_FLOAT_EQ(cursor->position().x, w.Anchor(0).position().x);
  // The cursor matches the anchor in x but the item in y, and the item sits 0.04 below its anchor.
  EXPECT_FLOAT_EQ(cursor->position().y, a->game_object().position().y);

  w.Tap(b);
  EXPECT_EQ(w.bar().GetSelect(), b);
  EXPECT_EQ(w.bar().m_SelCursol.get(), cursor) << "one cursor, moved";
  // Moving the selection has to lower the old anchor, or it would stay 0.1 too high.
  EXPECT_FLOAT_EQ(w.Anchor(0).position().y, rest);
  EXPECT_FLOAT_EQ(w.Anchor(1).position().y, rest + 0.1f);
  EXPECT_FLOAT_EQ(cursor->position().x, w.Anchor(1).position().x);

  w.Tap(b);
  EXPECT_EQ(w.bar().GetSelect(), nullptr);
  EXPECT_FLOAT_EQ(w.Anchor(1).position().y, rest);
  w.Frames(1);
  EXPECT_FALSE(w.bar().m_SelCursol);
}

TEST(ItemSlotsTest, WithoutACursorTemplateNothingCanBeSelected) {
  InventoryWorld::Options options;
  // Six spaces place the entry under the `set:` line, which the world writes with four.
  options.bar_overrides = "      \"#ItemManager.m_SelCursolPrefab\": \"\"\n";
  InventoryWorld w(options);
  w.AddMany(2);
  w.Frames(1);
  w.Tap(w.Slot(0));
  EXPECT_EQ(w.bar().GetSelect(), nullptr);
  EXPECT_FLOAT_EQ(Near(w.Anchor(0).position().y), Near(w.Anchor(1).position().y));
}

TEST(ItemSlotsTest, CatPieceQueriesPassThroughToTheCounter) {
  InventoryWorld w;
  w.bar().SetPieceMax(3);
  EXPECT_EQ(w.counter().m_Max, 3);
  EXPECT_EQ(w.bar().GetCatNum(), 0);
  w.counter().Add(0);
  w.counter().Add(1);
  EXPECT_EQ(w.bar().GetCatNum(), 2);
  // Two of three pieces are found, so exactly one is missing. The third piece turns this answer
  // off and the next one on.
  EXPECT_TRUE(w.bar().IsGetLast1CatPiece());
  EXPECT_FALSE(w.bar().IsGetAllCatPiece());
  w.counter().Add(2);
  EXPECT_TRUE(w.bar().IsGetAllCatPiece());
  EXPECT_FALSE(w.bar().IsGetLast1CatPiece());
}

}  // namespace

namespace {

// An item in the bar takes taps over its whole slot (0.8 x 1.1 units, over 9 mm on a
// phone), whatever the size of its own collider in the room.
TEST(ItemSlotsTest, AnItemTakesTapsOverItsWholeSlot) {
  InventoryWorld w;
  w.WriteItem("Small", "KEY1");  // a collider of 0.7 x 0.7
  ItemData* item = w.Add("Small");
  ASSERT_NE(item, nullptr);
  w.Seconds(0.1f);
  auto* hit = item->game_object().GetComponent<engine::BoxCollider2D>();
  ASSERT_NE(hit, nullptr);
  const engine::Vec3 scale = item->game_object().lossy_scale();
  // Size times scale gives the area in world units. Its width of 0.8 equals the step between
  // slots, so neighbouring areas meet without overlapping.
  EXPECT_NEAR(hit->EffectiveSize().x * scale.x, 0.8f, 1e-4);
  EXPECT_NEAR(hit->EffectiveSize().y * scale.y, 1.1f, 1e-4);
}

}  // namespace
