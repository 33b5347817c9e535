/*
 * Checks how holding an item differs from tapping it. Releasing a press over an item selects or
 * deselects it, and a press on an item that is already selected also starts a hold, which opens
 * the detail window if it lasts long enough. So the tests tap first, then press, wait and release,
 * and look at the selection, the press flag, the indicator and the window along the way. Time
 * advances by the frames the world runs: one for each pointer event, the rest through Seconds.
 */
#include <gtest/gtest.h>

#include "tests/game/inventory/inventory_world.h"
#include "tests/support/recorder.h"

using inventory_testing::InventoryWorld;

namespace {

class ItemPressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Added in this order, the items take slots 0, 1 and 2. Three fit in view, so the strips do
    // not scroll while a test runs. Plain differs by having no detail picture.
    w.WriteItem("Lens", "ORB");
    w.WriteItem("Plain", "MATCH", 1, /*detail=*/false);
    w.WriteItem("Other", "BELL");
    lens = w.Add("Lens");
    plain = w.Add("Plain");
    other = w.Add("Other");
    w.Frames(1);
  }
  // Visibility alone is not enough, since the open window could show another item.
  bool WindowShows(ItemData* item) { return w.window().game_object().active_self() && w.window().IsSameItem(item); }
  bool Indicator() { return bool(w.bar().m_PressIcon); }

  InventoryWorld w;
  ItemData* lens = nullptr;
  ItemData* plain = nullptr;
  ItemData* other = nullptr;
};

TEST_F(ItemPressTest, HoldingTheSelectedItemForTheHoldTimeOpensItsDetailAndKeepsItSelected) {
  w.Tap(lens);
  ASSERT_EQ(w.bar().GetSelect(), lens);
  w.Press(lens);
  EXPECT_TRUE(lens->m_IsPress);
  EXPECT_TRUE(Indicator()) << "the indicator shows while the hold counts";
  // The hold time lies between 1.1 s and 1.25 s: 66 frames after the press are too few, 9 more are
  // enough.
  w.Seconds(1.1f);
  EXPECT_FALSE(WindowShows(lens)) << "not yet";
  w.Seconds(0.15f);
  EXPECT_TRUE(WindowShows(lens));
  EXPECT_FALSE(lens->m_IsPress);
  EXPECT_FALSE(Indicator());
  EXPECT_TRUE(lens->game_object().active_self()) << "a long-press keeps the icon visible";
  w.Release(lens);
  EXPECT_EQ(w.bar().GetSelect(), lens) << "the release and tap after the hold change nothing";
  EXPECT_TRUE(WindowShows(lens));
  EXPECT_EQ(w.window().m_eStep, ItemWindow::eSTEP_LIST::NONE);
}

TEST_F(ItemPressTest, AShortPressOfTheSelectedItemDeselectsIt) {
  w.Tap(lens);
  w.Press(lens);
  w.Seconds(0.5f);
  w.Release(lens);
  EXPECT_EQ(w.bar().GetSelect(), nullptr);
  EXPECT_FALSE(lens->m_IsPress);
  EXPECT_FALSE(Indicator());
  w.Seconds(1);
  EXPECT_FALSE(w.window().game_object().active_self());
}

TEST_F(ItemPressTest, AHoldOnAnUnselectedItemDoesNotCount) {
  // Selection happens on release, so the item is still unselected during this hold and nothing
  // counts.
  w.Press(lens);
  EXPECT_FALSE(lens->m_IsPress);
  w.Seconds(1.5f);
  w.Release(lens);
  EXPECT_EQ(w.bar().GetSelect(), lens) << "the tap selects it";
  EXPECT_FALSE(w.window().game_object().active_self());
}

TEST_F(ItemPressTest, HoldingAnItemWithoutADetailPictureOpensNothingAndTheTapDeselects) {
  w.Tap(plain);
  w.Press(plain);
  w.Seconds(1.3f);
  EXPECT_FALSE(w.window().game_object().active_self());
  EXPECT_FALSE(plain->m_IsPress) << "the hold has expired";
  // Unlike after a hold that opened the window, this release still counts as a tap.
  w.Release(plain);
  EXPECT_EQ(w.bar().GetSelect(), nullptr);
}

TEST_F(ItemPressTest, DraggingOffTheItemEndsTheHold) {
  w.Tap(lens);
  w.Press(lens);
  // A point far above the bar. The pointer stays down, yet the hold neither continues nor
  // restarts.
  w.MoveTo({0, 1, 0});
  EXPECT_FALSE(lens->m_IsPress);
  EXPECT_FALSE(Indicator());
  w.Seconds(1.5f);
  EXPECT_FALSE(w.window().game_object().active_self());
}

TEST_F(ItemPressTest, TappingTheShownItemClosesItsWindowAndKeepsTheSelection) {
  w.Tap(lens);
  w.Press(lens);
  w.Seconds(1.3f);
  w.Release(lens);
  ASSERT_TRUE(WindowShows(lens));

  // With the window open on this item, a tap closes it instead of deselecting; the closing is over
  // within half a second.
  w.Tap(lens);
  EXPECT_EQ(w.window().m_eStep, ItemWindow::eSTEP_LIST::CLOSE_WAIT) << "closing";
  EXPECT_EQ(w.bar().GetSelect(), lens);
  EXPECT_FALSE(lens->m_IsCloseing);
  w.Seconds(0.5f);
  EXPECT_FALSE(w.window().game_object().active_self());
  EXPECT_EQ(w.bar().GetSelect(), lens);
}

TEST_F(ItemPressTest, TappingAnotherItemWhileAWindowIsOpenSelectsItAndClosesTheWindow) {
  w.Tap(lens);
  w.Press(lens);
  w.Seconds(1.3f);
  w.Release(lens);
  w.Tap(other);
  EXPECT_EQ(w.bar().GetSelect(), other);
  EXPECT_EQ(w.window().m_eStep, ItemWindow::eSTEP_LIST::CLOSE_WAIT) << "closing";
}

TEST_F(ItemPressTest, IsDetailWindowNeedsASelection) {
  w.Tap(lens);
  w.Press(lens);
  w.Seconds(1.3f);
  w.Release(lens);
  ASSERT_TRUE(w.bar().IsDetailWindow(lens));
  EXPECT_FALSE(w.bar().IsDetailWindow(other));
  // Drops the selection but leaves the window open, which separates the two conditions
  // IsDetailWindow checks.
  w.bar().DelCursol();
  EXPECT_FALSE(w.bar().IsDetailWindow(lens)) << "nothing selected, though the window shows it";
}

// The item template sits hidden in the scene, so its press list can name a scene object.
TEST(ItemPressEventTest, ScenePressListsGetThePressStateAndHiddenTemplatesShowInTheBar) {
  InventoryWorld::Options options;
  options.extra_objects = R"(
  - name: Listener
    components: [{type: Recorder, m_Label: listener}]
  - name: Bell
    active: false
    components:
      - {type: BoxCollider2D, size: [0.7, 0.7]}
      - type: ItemData
        m_Type: BELL
        m_PressEvent: [{call: "/Listener#Recorder.SetFlag", arg: false}]
)";
  InventoryWorld w(options);
  w.bar().AddItem(w.Object("/Bell")->GetComponent<ItemData>(), true);
  ItemData* bell = w.Slot(0);
  ASSERT_TRUE(bell);
  EXPECT_TRUE(bell->game_object().active_in_hierarchy());
  EXPECT_FALSE(w.Object("/Bell")->active_self()) << "the template stays hidden";
  w.Frames(1);

  testing_support::Journal().clear();
  bell->SetPress(true);
  bell->SetPress(false);
  std::vector<std::string> flags;
  for (auto& line : testing_support::Journal()) {
    if (line.find("flag=") != std::string::npos) flags.push_back(line);
  }
  // The list entry says `arg: false`, yet the first line is true: the state given to SetPress
  // replaces the written argument.
  EXPECT_EQ(flags, (std::vector<std::string>{"listener:flag=true", "listener:flag=false"}));
}

}  // namespace
