/*
 * Plays item pick-ups, holds and taps in a simulated inventory and checks which pictures the item
 * window shows, its step and its place. A pick-up through Add(name, false) opens the window and
 * hides the item's icon. With a get-only picture the window stays in START until that picture has
 * faded; after that a mask tap makes it shrink toward the item's slot, and when it has closed the
 * icon is back. Results are read from the window's children, m_eStep and active states, so the
 * time run between taps matters as much as the taps.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "tests/game/inventory/inventory_world.h"

using inventory_testing::InventoryWorld;
using ItemWindowStep = ItemWindow::eSTEP_LIST;
using Strings = std::vector<std::string>;

namespace {

// Tap point that hits the mask and not an icon: it lies at height 2.5, while a closing window
// travels down from 0.6 to reach the item's slot.
const engine::Vec3 kMaskSpot{0.5f, 2.5f, 0};
// The window's local resting position. Closing moves the window object itself, so tests compare
// with this value to prove that the position was put back.
const engine::Vec3 kWindowPlace{0, 0.6f, -3};

class ItemWindowTest : public ::testing::Test {
 protected:
  engine::GameObject& Window() { return w.window().game_object(); }
  bool Open() { return Window().active_self(); }
  // The window's children other than "Mask", in order (those on their way out left out).
  Strings Pictures() {
    Strings names;
    for (engine::GameObject* child : Window().children()) {
      // Destruction is deferred, so a discarded picture can still be among the children. Counting
      // it would report two pictures after one had replaced the other.
      if (child->name() != "Mask" && !child->IsDestroyPending()) names.push_back(child->name());
    }
    return names;
  }
  // Returns null for a missing picture and also for one that is about to be destroyed, so assert
  // the result before using it where a fade may have ended.
  engine::SpriteRenderer* PictureOf(const std::string& name) {
    for (engine::GameObject* child : Window().children()) {
      if (child->name() == name && !child->IsDestroyPending()) return child->GetComponent<engine::SpriteRenderer>();
    }
    return nullptr;
  }
  // Opens the detail window of an item in the bar by pressing it for 1.3 s. An item that is
  // selected already is not tapped first, so the hold is the only input it gets.
  void HoldSelected(ItemData* item) {
    if (w.bar().GetSelect() != item) w.Tap(item);
    w.Press(item);
    w.Seconds(1.3f);
    w.Release(item);
  }

  // GoogleTest builds a new fixture for each test, so items, the selection and the record of first
  // showings do not carry over.
  InventoryWorld w;
};

TEST_F(ItemWindowTest, APickUpShowsBothPicturesThenFadesTheGetOnlyOneAndClosesOnAMaskTap) {
  w.WriteItem("Gem", "ORB", 1, true, true);
  ItemData* gem = w.Add("Gem", false);
  ASSERT_TRUE(Open());
  EXPECT_EQ(Pictures(), (Strings{"GetOnly", "Detail"}));
  EXPECT_EQ(PictureOf("GetOnly")->sorting_order, 2) << "above the detail picture";
  EXPECT_EQ(PictureOf("Detail")->sorting_order, 1);
  EXPECT_FLOAT_EQ(PictureOf("GetOnly")->game_object().local_position().y, 1) << "at its template's local place";
  EXPECT_TRUE(gem->m_bStart);
  EXPECT_FALSE(gem->game_object().active_self()) << "the icon waits for the window to close";
  EXPECT_TRUE(w.bar().m_ItemWindow->IsSameItem(gem));

  // The picture is still opaque after 0.45 s, so the fade follows an initial pause. The tap below
  // must neither skip the fade nor start closing.
  w.Seconds(0.45f);
  EXPECT_FLOAT_EQ(PictureOf("GetOnly")->color.a, 1);
  w.TapAt(kMaskSpot);
  w.Seconds(0.25f);  // about half-way through the fade, which falls by frame time / 0.5 s
  ASSERT_TRUE(PictureOf("GetOnly"));
  // A quarter of a second out of a 0.5 s fade leaves alpha near 0.5. The band from 0.3 to 0.7
  // allows for the exact frame on which the fade begins.
  const float alpha = PictureOf("GetOnly")->color.a;
  EXPECT_GT(alpha, 0.3f);
  EXPECT_LT(alpha, 0.7f);
  w.Frames(1);
  EXPECT_NEAR(alpha - PictureOf("GetOnly")->color.a, inventory_testing::kFrame / 0.5f, 1e-4);
  w.TapAt(kMaskSpot);
  w.Seconds(0.3f);
  EXPECT_EQ(Pictures(), (Strings{"Detail"})) << "the get-only picture is gone after its fade";
  EXPECT_EQ(w.window().m_eStep, ItemWindowStep::NONE);
  EXPECT_TRUE(Open()) << "the taps during the fade were ignored";
  EXPECT_FALSE(gem->game_object().active_self());

  // The fade is over and the step is NONE, so this third tap is the first one that can start
  // closing.
  w.TapAt(kMaskSpot);
  EXPECT_EQ(w.window().m_eStep, ItemWindowStep::CLOSE_WAIT);
  w.Seconds(0.1f);
  // Sampled 0.1 s into closing, while scale and height are both between their start and end
  // values. The next 0.2 s finish the animation and reset both.
  const float scale = Window().local_scale().x;
  EXPECT_GT(scale, 0.2f);
  EXPECT_LT(scale, 1.0f);
  const engine::Vec3 p = Window().local_position();
  EXPECT_LT(p.y, kWindowPlace.y) << "on its way to the item's slot";
  EXPECT_GT(p.y, gem->game_object().position().y);
  EXPECT_FALSE(gem->game_object().active_self());

  w.Seconds(0.2f);
  EXPECT_FALSE(Open());
  EXPECT_TRUE(gem->game_object().active_self());
  EXPECT_EQ(Window().local_position(), kWindowPlace) << "restored for the next showing";
  EXPECT_FLOAT_EQ(Window().local_scale().x, 1);
  EXPECT_FLOAT_EQ(Window().local_scale().y, 1);
  EXPECT_TRUE(Pictures().empty());
  EXPECT_FALSE(w.bar().m_ItemWindow->IsSameItem(gem));
}

TEST_F(ItemWindowTest, TheGetOnlyPictureShowsOnlyAtAnItemsFirstShowing) {
  w.WriteItem("Popped", "ORB", 1, true, true);
  w.WriteItem("Quiet", "BELL", 1, true, true);
  ItemData* popped = w.Add("Popped", false);
  // Added straight to the bar, so this item has not been shown yet and its get-only picture is
  // still to come.
  ItemData* quiet = w.Add("Quiet", true);
  EXPECT_TRUE(w.window().IsSameItem(popped)) << "a direct add shows no popup";
  // 1.1 s outlasts the pause and the fade together; an earlier mask tap would be ignored and the
  // window would stay open.
  w.Seconds(1.1f);
  w.TapAt(kMaskSpot);
  w.Seconds(0.4f);
  ASSERT_FALSE(Open());

  HoldSelected(popped);
  EXPECT_EQ(Pictures(), (Strings{"Detail"})) << "shown at the pick-up already";
  EXPECT_TRUE(popped->game_object().active_self());
  w.Tap(popped);
  w.Seconds(0.4f);

  HoldSelected(quiet);
  EXPECT_EQ(Pictures(), (Strings{"GetOnly", "Detail"})) << "its first showing";
  w.Seconds(1.1f);
  // A tap at the icon's place also closes the open window, as the check after the next 0.4 s
  // confirms.
  w.Tap(quiet);
  w.Seconds(0.4f);
  ASSERT_FALSE(Open());
  HoldSelected(quiet);
  EXPECT_EQ(Pictures(), (Strings{"Detail"}));
}

TEST_F(ItemWindowTest, WithNoClosingTimeTheWindowClosesInTheFirstFrameOfClosing) {
  w.WriteItem("Gem", "ORB");
  ItemData* gem = w.Add("Gem", false);
  // With a closing time of zero there is no intermediate frame: the window is still open in the
  // frame that starts closing, and one frame later it is shut, back in place and the icon is
  // visible.
  w.window().m_ScaleTime = 0;
  w.Frames(1);
  w.TapAt(kMaskSpot);  // the release frame starts closing
  EXPECT_TRUE(Open());
  w.Frames(1);
  EXPECT_FALSE(Open());
  EXPECT_TRUE(gem->game_object().active_self());
  EXPECT_EQ(Window().local_position(), kWindowPlace);
}

TEST_F(ItemWindowTest, AMaskTapDuringTheClosingAnimationChangesNothing) {
  w.WriteItem("Gem", "ORB");
  w.Add("Gem", false);
  w.Frames(1);
  w.TapAt(kMaskSpot);
  w.Frames(2);
  // m_Time runs down during closing. A smaller value after the second tap means the countdown went
  // on, while a restart would have raised it again.
  const float left = w.window().m_Time;
  w.TapAt(kMaskSpot);
  EXPECT_EQ(w.window().m_eStep, ItemWindowStep::CLOSE_WAIT);
  EXPECT_LT(w.window().m_Time, left) << "the animation was not restarted";
}

TEST_F(ItemWindowTest, ThePoppedUpItemCannotBeTappedInTheBar) {
  w.WriteItem("Gem", "ORB");
  ItemData* gem = w.Add("Gem", false);
  w.Frames(1);
  w.TapAt(gem->game_object().position());
  EXPECT_EQ(w.bar().GetSelect(), nullptr);
}

TEST_F(ItemWindowTest, APickUpBeyondFiveItemsClosesItsPopupUnlessItHasAGetOnlyPicture) {
  // Five items fill a page of the bar, so the sixth turns the page. That closes the popup inside
  // Add itself, which is why CLOSE is expected before any frame has run.
  w.AddMany(5);
  w.WriteItem("Plain", "ORB");
  w.WriteItem("Fancy", "BELL", 1, true, true);
  ItemData* plain = w.Add("Plain", false);
  EXPECT_EQ(w.window().m_eStep, ItemWindowStep::CLOSE) << "the page change closes the popup at once";
  w.Seconds(0.4f);
  EXPECT_FALSE(Open());
  EXPECT_TRUE(plain->game_object().active_self());

  // This item's get-only picture puts the window in START, and a close request has no effect in
  // that step.
  ItemData* fancy = w.Add("Fancy", false);
  w.Seconds(0.4f);
  EXPECT_TRUE(Open()) << "busy with the get-only fade, the window stays";
  EXPECT_TRUE(w.window().IsSameItem(fancy));
}

TEST_F(ItemWindowTest, APickUpDuringTheClosingAnimationLeavesNoItemHidden) {
  w.WriteItem("First", "ORB");
  w.WriteItem("Second", "BELL");
  ItemData* first = w.Add("First", false);
  w.Frames(1);
  w.TapAt(kMaskSpot);
  w.Frames(3);
  ASSERT_EQ(w.window().m_eStep, ItemWindowStep::CLOSE_WAIT);

  // Interrupts the closing of the first item. The first icon has to be shown before the window
  // takes the second item, or nothing would bring it back; position and scale are reset because
  // the animation had already changed them.
  ItemData* second = w.Add("Second", false);
  EXPECT_TRUE(first->game_object().active_self());
  EXPECT_FALSE(second->game_object().active_self());
  EXPECT_EQ(Window().local_position(), kWindowPlace);
  EXPECT_FLOAT_EQ(Window().local_scale().x, 1);
  EXPECT_EQ(w.window().m_eStep, ItemWindowStep::NONE);
  w.Frames(1);
  EXPECT_EQ(Pictures(), (Strings{"Detail"})) << "one picture: the earlier one was taken away";
  w.TapAt(kMaskSpot);
  w.Seconds(0.4f);
  EXPECT_FALSE(Open());
  EXPECT_TRUE(second->game_object().active_self());
}

// Having no picture must not stop the normal cycle, because the icon is hidden at pick-up and
// comes back only through closing.
TEST_F(ItemWindowTest, AnItemWithoutPicturesStillOpensAnEmptyWindowThatCloses) {
  w.WriteItem("Bare", "ORB", 1, false, false);
  ItemData* bare = w.Add("Bare", false);
  EXPECT_TRUE(Open());
  EXPECT_TRUE(Pictures().empty());
  w.Frames(1);
  w.TapAt(kMaskSpot);
  w.Seconds(0.4f);
  EXPECT_FALSE(Open());
  EXPECT_TRUE(bare->game_object().active_self());
}

TEST_F(ItemWindowTest, CloseActsOnlyOnAnIdleWindowThatShowsAnItem) {
  // Without an item there is no slot to shrink toward, so the request must leave the step at NONE.
  w.window().Close();
  EXPECT_EQ(w.window().m_eStep, ItemWindowStep::NONE) << "nothing shown";
  w.WriteItem("Gem", "ORB", 1, true, true);
  w.Add("Gem", false);
  w.window().Close();
  EXPECT_EQ(w.window().m_eStep, ItemWindowStep::START) << "busy with the get-only picture";
  // Closing through the bar obeys the same rule as Close: START is left only when the fade has
  // ended.
  w.bar().CloseDetailWIndow();
  EXPECT_EQ(w.window().m_eStep, ItemWindowStep::START);
}

}  // namespace
