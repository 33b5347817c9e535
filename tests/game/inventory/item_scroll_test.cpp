/*
 * Checks the two ways of moving the bar's strips: the arrows, which animate the move, and a swipe,
 * which follows the finger and snaps to a step on release. Five slots are in view, so the strips
 * can travel one step per item beyond the fifth: one step for six items, two for seven. Both
 * strips cover the same world distance, but the background's local position uses its own units,
 * 1.56 for a step of 0.8. HoldAtStart gives a test the resting position from which these distances
 * are measured.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/inventory/inventory_world.h"

using inventory_testing::InventoryWorld;
using inventory_testing::kBgStart;
using inventory_testing::kBgSlot;
using inventory_testing::kIconStart;
using inventory_testing::kSlot;

namespace {

// Inside the bar, below the items: a swipe starting here touches no item.
const engine::Vec3 kBarSpot{0.4f, -4.9f, 0};

// A positive dx drags toward later items, a negative one drags right.
engine::Vec3 Left(engine::Vec3 p, float dx) { return {p.x - dx, p.y, p.z}; }

// A bar holding `count` items, back at its start.
void HoldAtStart(InventoryWorld& w, int count) {
  w.AddMany(count);
  // More than five items scroll the bar to its end. That animation must finish before
  // ChangePage(-1) brings the bar back, and the return must finish before positions are read.
  w.Seconds(0.6f);
  w.bar().ChangePage(-1);
  w.Seconds(0.6f);
}

float IconX(InventoryWorld& w) { return w.IconStrip().position().x; }

TEST(ItemScrollTest, TheNextArrowAnimatesTwoStepsAlongTheCurveForSevenItems) {
  InventoryWorld w;
  HoldAtStart(w, 7);
  w.Tap(w.Slot(1));
  ASSERT_TRUE(w.bar().GetSelect());
  ASSERT_TRUE(w.Shown(w.bar().m_ArrowNext));

  w.TapAt(w.bar().m_ArrowNext->position());
  EXPECT_TRUE(w.Shown(w.bar().m_ArrowBack)) << "at once";
  EXPECT_FALSE(w.Shown(w.bar().m_ArrowNext));
  EXPECT_EQ(w.bar().GetSelect(), nullptr);
  EXPECT_EQ(w.bar().m_PageNo, 1);
  w.Frames(6);  // 0.1 s of 0.2 s: half-way along the symmetric ease
  // Two steps are 1.6 units, so half-way the icon strip is at 1.75 - 0.8 = 0.95 and the background
  // at 3.9 - 1.56 = 2.34 in its own units.
  EXPECT_NEAR(IconX(w), kIconStart - kSlot, 1e-3);
  EXPECT_NEAR(w.BackgroundStrip().local_position().x, kBgStart - kBgSlot, 1e-3);
  w.Frames(3);
  EXPECT_LT(IconX(w), kIconStart - kSlot);
  EXPECT_GT(IconX(w), kIconStart - 2 * kSlot);
  // This makes 14 frames since the tap, more than the 12 of the animation, so the strips must have
  // stopped exactly at the end.
  w.Frames(5);
  EXPECT_NEAR(IconX(w), kIconStart - 2 * kSlot, 1e-4);
  EXPECT_NEAR(w.BackgroundStrip().local_position().x, kBgStart - 2 * kBgSlot, 1e-4);
  EXPECT_EQ(w.bar().m_eScrollStep, ItemManager::eSCROLL_LIST::NONE);
  EXPECT_TRUE(w.Shown(w.bar().m_ArrowBack)) << "the release after the tap leaves the arrows alone";
  EXPECT_FALSE(w.Shown(w.bar().m_ArrowNext));

  w.TapAt(w.bar().m_ArrowBack->position());
  w.Seconds(0.2f);
  w.Frames(1);
  EXPECT_NEAR(IconX(w), kIconStart, 1e-4) << "back to the start in 0.2 s";
  EXPECT_FALSE(w.Shown(w.bar().m_ArrowBack));
  EXPECT_TRUE(w.Shown(w.bar().m_ArrowNext));
}

TEST(ItemScrollTest, OnlyATouchThatStartsInTheBarAreaSwipesIt) {
  struct Case {
    engine::Vec3 start;
    bool swipes;
  };
  // The first two cases put the top edge of the area between y -3.9 and -3.7. The third lies
  // beyond its right edge, the last inside it on the left.
  for (const Case& c : {Case{{0, -3.9f, 0}, true}, Case{{0, -3.7f, 0}, false}, Case{{2.9f, -4.4f, 0}, false},
                        Case{{-2.7f, -4.95f, 0}, true}}) {
    InventoryWorld w;
    HoldAtStart(w, 6);
    w.PressAt(c.start);
    w.MoveTo(Left(c.start, 0.5f));
    EXPECT_EQ(w.bar().m_IsDrag, c.swipes) << c.start.x << ", " << c.start.y;
    EXPECT_NEAR(IconX(w), c.swipes ? kIconStart - 0.5f : kIconStart, 1e-3) << c.start.x << ", " << c.start.y;
    w.ReleaseAt(Left(c.start, 0.5f));
  }
}

TEST(ItemScrollTest, ASwipeBeyondTheThresholdDeselectsAndCancelsTheNextTap) {
  InventoryWorld w;
  HoldAtStart(w, 6);
  w.Tap(w.Slot(0));
  ASSERT_TRUE(w.bar().GetSelect());

  w.PressAt(kBarSpot);
  w.MoveTo(Left(kBarSpot, 0.5f));
  EXPECT_NEAR(IconX(w), kIconStart - 0.5f, 1e-3) << "the strips follow the finger at once";
  // In world units the background keeps a fixed offset of 0.25 to the icon strip.
  EXPECT_NEAR(w.BackgroundStrip().position().x, kIconStart - 0.5f + 0.25f, 1e-3);
  EXPECT_TRUE(w.bar().GetSelect()) << "a short swipe keeps the selection";
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(w.Slot(i)->m_IsSelCancel);

  // 0.78 is past the deselect threshold, which lies above 0.5, but short of the full 0.8, so
  // neither end is reached and both arrows show.
  w.MoveTo(Left(kBarSpot, 0.78f));
  EXPECT_EQ(w.bar().GetSelect(), nullptr);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(w.Slot(i)->m_IsSelCancel) << "slot " << i;
  EXPECT_TRUE(w.Shown(w.bar().m_ArrowBack));
  EXPECT_TRUE(w.Shown(w.bar().m_ArrowNext));
  w.ReleaseAt(Left(kBarSpot, 0.78f));
  EXPECT_NEAR(IconX(w), kIconStart - kSlot, 1e-4) << "0.78 of 0.8 snaps to the next step";
  EXPECT_TRUE(w.Shown(w.bar().m_ArrowBack));
  EXPECT_FALSE(w.Shown(w.bar().m_ArrowNext));
}

TEST(ItemScrollTest, TheTapThatEndsASwipeOverAnItemSelectsNothing) {
  InventoryWorld w;
  HoldAtStart(w, 6);
  ItemData* item = w.Slot(2);
  // Four moves of 0.2 make 0.8, the whole travel for six items. A longer swipe would clamp the
  // strip, and the finger would leave the item behind.
  engine::Vec3 finger = item->game_object().position();
  w.PressAt(finger);
  // Small steps: the item follows the finger, so the release lands on it and taps it.
  for (int i = 0; i < 4; ++i) {
    finger = Left(finger, 0.2f);
    w.MoveTo(finger);
  }
  w.ReleaseAt(finger);
  EXPECT_EQ(w.bar().GetSelect(), nullptr);
  w.Tap(item);
  EXPECT_EQ(w.bar().GetSelect(), item) << "a new press clears the mark";
}

TEST(ItemScrollTest, ASwipeEndsTheHoldOfTheSelectedItem) {
  InventoryWorld w;
  HoldAtStart(w, 6);
  ItemData* item = w.Slot(2);
  w.Tap(item);
  engine::Vec3 finger = item->game_object().position();
  w.PressAt(finger);
  ASSERT_TRUE(w.bar().m_PressIcon);
  // Small steps: the item follows the finger, so the pointer stays over it.
  for (int i = 0; i < 4; ++i) {
    finger = Left(finger, 0.2f);
    w.MoveTo(finger);
  }
  // Passing the threshold drops the selection, and the hold goes with it although the pointer is
  // still over the item.
  EXPECT_FALSE(w.bar().m_PressIcon);
  EXPECT_EQ(w.bar().GetSelect(), nullptr);
  w.ReleaseAt(finger);
  EXPECT_EQ(w.bar().GetSelect(), nullptr) << "the tap that ends the swipe is ignored";
  w.Seconds(1.5f);
  EXPECT_FALSE(w.window().game_object().active_self()) << "the hold opens nothing once the selection is gone";
}

TEST(ItemScrollTest, ReleasingSnapsToTheNearestStep) {
  struct Case {
    float steps;
    int snapped;
  };
  // 1.6 steps drag the strip to 1.75 - 1.28 = 0.47, which snaps to 0.15, two steps in. Seven items
  // allow 0 to 2 steps, so -1.0 and 9.0 are clamped at the ends.
  for (const Case& c : {Case{1.6f, 2}, Case{1.4f, 1}, Case{0.3f, 0}, Case{-1.0f, 0}, Case{9.0f, 2}}) {
    InventoryWorld w;
    HoldAtStart(w, 7);
    w.PressAt(kBarSpot);
    w.MoveTo(Left(kBarSpot, c.steps * kSlot));
    const float clamped = std::clamp(kIconStart - c.steps * kSlot, kIconStart - 2 * kSlot, kIconStart);
    EXPECT_NEAR(IconX(w), clamped, 1e-3) << c.steps << " steps: dragging clamps at both ends";
    w.ReleaseAt(Left(kBarSpot, c.steps * kSlot));
    EXPECT_NEAR(IconX(w), kIconStart - c.snapped * kSlot, 1e-4) << c.steps << " steps";
    EXPECT_NEAR(w.BackgroundStrip().position().x, kIconStart - c.snapped * kSlot + 0.25f, 1e-4);
    EXPECT_EQ(w.Shown(w.bar().m_ArrowBack), c.snapped != 0) << c.steps << " steps";
    EXPECT_EQ(w.Shown(w.bar().m_ArrowNext), c.snapped != 2) << c.steps << " steps";
    EXPECT_EQ(w.bar().m_PageNo, 0) << "swipes leave the page alone";
  }
}

TEST(ItemScrollTest, WithFiveItemsOrFewerTheBarDoesNotSwipeButAReleaseStillPlacesIt) {
  InventoryWorld w;
  w.AddMany(3);
  w.Frames(1);
  // Moved off its place by hand, to show whether the release puts it back.
  w.IconStrip().SetPosition({1.5f, w.IconStrip().position().y, w.IconStrip().position().z});
  w.PressAt(kBarSpot);
  EXPECT_FALSE(w.bar().m_IsDrag);
  w.MoveTo(Left(kBarSpot, 1));
  EXPECT_NEAR(IconX(w), 1.5f, 1e-4);
  w.ReleaseAt(Left(kBarSpot, 1));
  EXPECT_NEAR(IconX(w), kIconStart, 1e-4);
}

TEST(ItemScrollTest, AReleaseWithOneItemLeavesTheStripsAlone) {
  InventoryWorld w;
  w.AddMany(1);
  w.Frames(1);
  // The same displacement as with three items, but here the release must not correct it.
  w.IconStrip().SetPosition({1.5f, w.IconStrip().position().y, w.IconStrip().position().z});
  w.TapAt(kBarSpot);
  EXPECT_NEAR(IconX(w), 1.5f, 1e-4);
}

TEST(ItemScrollTest, AnAnimationWithNothingToTravelEndsEvenWhileTimeStandsStill) {
  InventoryWorld w;
  w.AddMany(3);
  w.Frames(1);
  // Frames still run but no time passes, so the animation can end only by noticing that three
  // items leave no distance to cover. A zero divided by zero on the way would show up as NaN.
  w.t.engine().time().set_time_scale(0);
  w.bar().ChangePage(1);
  w.Frames(3);
  EXPECT_EQ(w.bar().m_eScrollStep, ItemManager::eSCROLL_LIST::NONE);
  EXPECT_FLOAT_EQ(IconX(w), kIconStart);
  EXPECT_FALSE(std::isnan(w.BackgroundStrip().position().x));
}

TEST(ItemScrollTest, TapsBesideTheWindowReachNoHiddenItem) {
  InventoryWorld w;
  HoldAtStart(w, 6);
  ItemData* hidden = w.Slot(5);
  ASSERT_NEAR(hidden->game_object().position().x, 2.4f, 1e-4);
  // The item's tap area is 0.8 wide and spans x 2.0 to 2.8. This point lies on it, yet outside the
  // visible slots, which end at 2.0.
  w.TapAt({2.1f, hidden->game_object().position().y, 0});
  EXPECT_EQ(w.bar().GetSelect(), nullptr);
}

TEST(ItemScrollTest, WithoutTheCommonObjectTheArrowsStillPage) {
  InventoryWorld::Options options;
  options.with_common = false;
  InventoryWorld w(options);
  HoldAtStart(w, 6);
  // Swipes reach the bar through InputGame, so they are gone here, while the arrows take their
  // taps without it.
  EXPECT_FALSE(w.bar().m_InputGame);
  w.TapAt(w.bar().m_ArrowNext->position());
  w.Seconds(0.2f);
  EXPECT_NEAR(IconX(w), kIconStart - kSlot, 1e-4);
  w.PressAt(kBarSpot);
  EXPECT_FALSE(w.bar().m_IsDrag);
}

TEST(ItemScrollTest, DisablingTheBarDetachesItFromTheSwipeReceiverUntilItIsShownAgain) {
  InventoryWorld w;
  ASSERT_TRUE(w.input()->m_OnUpCallback);
  // All three callbacks must go, or a swipe could still reach the hidden bar.
  w.Object("/InventoryBar")->SetActive(false);
  EXPECT_FALSE(w.input()->m_OnDownCallback);
  EXPECT_FALSE(w.input()->m_OnDragCallback);
  EXPECT_FALSE(w.input()->m_OnUpCallback);
  w.Object("/InventoryBar")->SetActive(true);
  EXPECT_TRUE(w.input()->m_OnUpCallback) << "shown again, it swipes again";
}

}  // namespace
