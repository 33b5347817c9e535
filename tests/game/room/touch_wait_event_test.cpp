/*
 * Checks a cupboard that answers a tap in two stages: the first changes and a sound come at once,
 * the remaining effects about half a second later. The fixture loads a room, looks the cupboard up
 * and silences what is already playing. Each test then taps a scene path, runs frames and reads
 * visibility, playing sounds and the journal. A journal entry marks the moment when the effects
 * ran, and taking the journal empties it, so a test drains it before it measures.
 */
#include "game/room/touch_wait_event.h"

#include <gtest/gtest.h>

#include <ostream>

#include "game/room/bg_changer.h"
#include "tests/game/room/room_world.h"

using room_testing::kDt;
using room_testing::Lines;
using room_testing::RoomWorld;
using WaitStep = TouchWaitEvent::eSTEP_LIST;

namespace {

class TouchWaitEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.Load("RoomTouchWaitEvent"));
    cupboard = w.Get<TouchWaitEvent>("/Room/Wall/Cupboard");
    ASSERT_NE(cupboard, nullptr);
    w.StopEffects();
  }
  // Seconds from now until the effects run (the journal hears them); -1 if they never do.
  float SecondsUntilTheEffects() {
    // Counting starts at 1 because a frame has run before the first look. The limit of 200 frames
    // keeps a wait that does not end from hanging the test; the -1 then fails the callers' lower
    // bound of 0.5 s.
    for (int frame = 1; frame <= 200; ++frame) {
      w.Frames(1);
      if (!w.TakeJournal().empty()) return static_cast<float>(frame) * kDt;
    }
    return -1;
  }

  RoomWorld w;
  TouchWaitEvent* cupboard = nullptr;
};

TEST_F(TouchWaitEventTest, FirstChangesComeAtOnceAndTheEffectsAfterTheWait) {
  w.Tap("/Room/Wall/Cupboard");
  EXPECT_FALSE(w.IsShown("/Room/Wall/CupboardClosed"));
  EXPECT_TRUE(w.IsShown("/Room/Wall/CupboardOpening"));
  EXPECT_EQ(w.PlayingEffects(), (Lines{"Sounds/se_pre"}));
  EXPECT_FALSE(w.IsShown("/Room/Wall/Drawer")) << "no taps on the drawer during the wait";
  EXPECT_EQ(cupboard->wait_step(), WaitStep::WAIT);
  EXPECT_TRUE(w.TakeJournal().empty());

  // Silences se_pre, so that the list read after the wait holds se_ok alone.
  w.StopEffects();
  const float waited = SecondsUntilTheEffects();
  EXPECT_GT(waited, 0.5f);
  EXPECT_LE(waited, 0.5f + 2 * kDt);
  EXPECT_TRUE(w.IsShown("/Room/Wall/Drawer"));
  EXPECT_FALSE(w.IsShown("/Room/Wall/CupboardOpening"));
  EXPECT_TRUE(w.IsShown("/Room/Wall/CupboardOpen"));
  EXPECT_EQ(w.PlayingEffects(), (Lines{"Sounds/se_ok"}));
  EXPECT_EQ(cupboard->wait_step(), WaitStep::NONE);
}

// The tap arrives before the frame's updates, so "the next frame" is the update of the
// tap's own frame. The drawer, switched off beforehand, is switched on with the effects.
TEST_F(TouchWaitEventTest, ACheckListWithAHiddenObjectRunsTheEffectsWithoutAWait) {
  cupboard->m_CheckVisiblePartObj = {w.Object("/Room/Wall/Bulb")};
  w.Object("/Room/Wall/Drawer")->SetActive(false);
  w.Tap("/Room/Wall/Cupboard");
  EXPECT_EQ(w.TakeJournal(), (Lines{"journal:text=cupboard open"}));
  EXPECT_EQ(cupboard->wait_step(), WaitStep::NONE);
  EXPECT_TRUE(w.IsShown("/Room/Wall/Drawer"));
  EXPECT_TRUE(w.IsShown("/Room/Wall/CupboardOpen"));
}

TEST_F(TouchWaitEventTest, TheCheckListSeesTheFirstChanges) {
  // The closed cupboard is visible when the tap arrives and hidden by it. The wait can be skipped
  // here only if the list is read after the first changes.
  cupboard->m_CheckVisiblePartObj = {w.Object("/Room/Wall/CupboardClosed")};
  w.Tap("/Room/Wall/Cupboard");
  EXPECT_EQ(w.TakeJournal(), (Lines{"journal:text=cupboard open"})) << "hidden by the first changes: no wait";
}

TEST_F(TouchWaitEventTest, ATapDuringTheWaitStartsItAgain) {
  w.Tap("/Room/Wall/Cupboard");
  // Uses up part of the first wait. If the second tap did not restart it, the time measured below
  // would fall short of 0.5 s by these 16 frames.
  w.Frames(16);
  w.TakeJournal();
  // The drawer is switched off now, so the tap point reaches the cupboard only.
  w.Tap("/Room/Wall/Cupboard");
  const float waited = SecondsUntilTheEffects();
  EXPECT_GT(waited, 0.5f);
  EXPECT_LE(waited, 0.5f + 2 * kDt);
}

// Each case sets up one obstacle. The name becomes part of the test's name, where GoogleTest takes
// letters, digits and underscores, so no spaces.
struct IgnoredCase {
  const char* name;
  bool needs_key;
  bool switching;
  friend void PrintTo(const IgnoredCase& c, std::ostream* os) { *os << c.name; }
};

class TouchWaitEventIgnoredTest : public TouchWaitEventTest, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(TouchWaitEventIgnoredTest, ChangesNothingAndIsSilent) {
  if (GetParam().needs_key) cupboard->m_UseItem = w.Template("Items/Key");
  // No frame runs between this call and the tap, so the switch is still going on when the tap
  // arrives.
  if (GetParam().switching) w.Get<BgChanger>("/BgChanger")->Change(w.Object("/Room/Shelf"));
  cupboard->m_NormalSe = cupboard->m_UseSe;  // a failure sound it must not play
  w.Tap("/Room/Wall/Cupboard");
  w.Frames(60);
  EXPECT_TRUE(w.IsShown("/Room/Wall/CupboardClosed"));
  EXPECT_FALSE(w.IsShown("/Room/Wall/CupboardOpening"));
  EXPECT_TRUE(w.PlayingEffects().empty());
  EXPECT_TRUE(w.TakeJournal().empty());
  EXPECT_EQ(cupboard->wait_step(), WaitStep::NONE);
}

INSTANTIATE_TEST_SUITE_P(Taps, TouchWaitEventIgnoredTest,
                         ::testing::Values(IgnoredCase{"WithoutTheNeededItem", true, false},
                                           IgnoredCase{"DuringAViewSwitch", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
