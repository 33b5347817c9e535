/*
 * Taps objects that trigger an animation and checks when the event runs and when the tap is
 * refused. A component that has played is marked by m_IsAnim, and a marked event blocks those that
 * list it, itself included if it is on its own list. The scene is loaded anew for each test, so no
 * marks carry over.
 */
#include "game/room/touch_anim_event.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "game/room/bg_changer.h"
#include "tests/game/room/room_world.h"

using room_testing::Lines;
using room_testing::RoomWorld;

namespace {

class TouchAnimEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.Load("RoomTouchAnimEvent"));
    red = w.Get<TouchAnimEvent>("/Room/Wall/RedChest");
    blue = w.Get<TouchAnimEvent>("/Room/Wall/BlueChest");
    ASSERT_TRUE(red && blue);
  }

  RoomWorld w;
  TouchAnimEvent* red = nullptr;
  TouchAnimEvent* blue = nullptr;
};

TEST_F(TouchAnimEventTest, ASuccessRunsTheEffectsSetsTheTriggerAndMarksTheEvent) {
  // Silences whatever already plays, so the list below holds only the tap's sound.
  w.StopEffects();
  w.Tap("/Room/Wall/RedChest");
  EXPECT_EQ(w.PlayingEffects(), (Lines{"Sounds/se_ok"}));
  EXPECT_EQ(w.TakeJournal(), (Lines{"journal:text=red opened"}));
  EXPECT_TRUE(red->m_IsAnim);
  // The animator reaches its new state a frame after the trigger is set.
  w.Frames(1);
  EXPECT_TRUE(w.Get<engine::Animator>("/Room/Wall/RedChest")->IsInState("open"));
}

TEST_F(TouchAnimEventTest, OnceAListedEventHasPlayedTapsAreRefused) {
  w.Tap("/Room/Wall/RedChest");
  // With the key selected, a missing item cannot be the reason for the refusal; only red's mark
  // can.
  engine::Ref<ItemData> key = w.Give("Items/Key");
  // Removes the line that red's tap has just written.
  w.TakeJournal();
  w.Tap("/Room/Wall/BlueChest");
  EXPECT_TRUE(w.TakeJournal().empty());
  EXPECT_FALSE(blue->m_IsAnim);
  ASSERT_TRUE(key) << "the refused tap used no item";
  w.Frames(1);
  EXPECT_TRUE(w.Get<engine::Animator>("/Room/Wall/BlueChest")->IsInState("closed"));

  w.Tap("/Room/Wall/RedChest");
  EXPECT_EQ(w.TakeJournal(), (Lines{"journal:text=red opened"})) << "red does not list itself";
}

TEST_F(TouchAnimEventTest, FailedConditionsAreIgnoredSilently) {
  w.StopEffects();
  w.Tap("/Room/Wall/BlueChest");
  EXPECT_TRUE(w.PlayingEffects().empty()) << "no failure sound";
  EXPECT_TRUE(w.TakeJournal().empty()) << "no failure events";
  EXPECT_FALSE(blue->m_IsAnim);
}

TEST_F(TouchAnimEventTest, ATapDuringAViewSwitchIsIgnored) {
  // No frame runs between this call and the tap, so the switch has only just begun.
  w.Get<BgChanger>("/BgChanger")->Change(w.Object("/Room/Shelf"));
  w.Tap("/Room/Wall/RedChest");
  EXPECT_TRUE(w.TakeJournal().empty());
  EXPECT_FALSE(red->m_IsAnim);
}

// The lever plays the gate's controller and lists itself.
TEST_F(TouchAnimEventTest, AnEventListedInItsOwnCheckListRunsOnceOnly) {
  w.Tap("/Room/Wall/Lever");
  w.Tap("/Room/Wall/Lever");
  // One line for two taps: the first marks the lever, and the mark refuses the second.
  EXPECT_EQ(w.TakeJournal(), (Lines{"journal:text=lever pulled"}));
  EXPECT_TRUE(w.Get<engine::Animator>("/Room/Wall/Gate")->IsInState("open"));
}

}  // namespace
