/*
 * Taps a wheel that steps through a list of pictures and checks the stored number, the picture,
 * the sound and the events. The number and the picture are separate state: setting a number off
 * the list changes only the first, and at load the number is 0 while another picture is shown. The
 * parameterized tests reuse the fixture, so they start from the same scene.
 */
#include "game/room/touch_change_tex.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/render/sprite_renderer.h"
#include "tests/game/room/room_world.h"

using room_testing::Lines;
using room_testing::RoomWorld;

namespace {

class TouchChangeTexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.Load("RoomChangeTex"));
    wheel = w.Get<TouchChangeTex>("/Wheel");
    ASSERT_NE(wheel, nullptr);
    w.StopEffects();
  }
  // The object must have a renderer with a sprite; neither is checked here.
  std::string Shown(const std::string& path = "/Wheel") {
    return w.Get<engine::SpriteRenderer>(path)->sprite->name;
  }

  RoomWorld w;
  TouchChangeTex* wheel = nullptr;
};

TEST_F(TouchChangeTexTest, EachTapShowsTheNextPictureClicksAndRunsTheEvents) {
  EXPECT_EQ(Shown(), "part") << "the starting number is not shown before a tap";
  // The number starts at 0 and is raised before the picture is chosen, so digit_1 comes first and
  // digit_0 last.
  for (const char* expected : {"digit_1", "digit_2", "digit_0"}) {
    // Stopped on every round, so that each tap has to make its own sound.
    w.StopEffects();
    w.Tap("/Wheel");
    EXPECT_EQ(Shown(), expected);
    EXPECT_EQ(w.PlayingEffects(), (Lines{"Sounds/se_tap"}));
    EXPECT_EQ(w.TakeJournal(), (Lines{"journal:poke"}));
  }
  EXPECT_EQ(wheel->m_NowNo, 0) << "index 2 wraps to 0";
}

struct SetNoCase {
  const char* name;
  int set;
  int after_tap;
  const char* shown_after_tap;
  friend void PrintTo(const SetNoCase& c, std::ostream* os) { *os << c.name; }
};

class TouchChangeTexSetNoTest : public TouchChangeTexTest, public ::testing::WithParamInterface<SetNoCase> {};

// Outside the list the number is stored but the picture stays; the next tap counts on
// from the stored number, its remainder keeping the sign.
TEST_P(TouchChangeTexSetNoTest, AnIndexOffTheListIsStoredWithoutChangingThePicture) {
  const SetNoCase& c = GetParam();
  // Puts a known picture up first, so that an unwanted change by the next call would show.
  wheel->SetNo(1);
  wheel->SetNo(c.set);
  EXPECT_EQ(wheel->m_NowNo, c.set);
  EXPECT_EQ(Shown(), "digit_1");
  w.Tap("/Wheel");
  EXPECT_EQ(wheel->m_NowNo, c.after_tap);
  EXPECT_EQ(Shown(), c.shown_after_tap);
}

// The list has three pictures. From 5 the tap gives 6 % 3 = 0, and from -1 it gives 0 % 3 = 0.
// From -3 it gives -2 % 3 = -2, still off the list, so digit_1 stays.
INSTANTIATE_TEST_SUITE_P(Indices, TouchChangeTexSetNoTest,
                         ::testing::Values(SetNoCase{"PastTheEnd", 5, 0, "digit_0"},
                                           SetNoCase{"MinusOne", -1, 0, "digit_0"},
                                           SetNoCase{"MinusThree", -3, -2, "digit_1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchChangeTexTest, AnEmptyListOnlyWritesTheDebugLine) {
  w.Tap("/Blank");
  EXPECT_EQ(w.Get<TouchChangeTex>("/Blank")->m_NowNo, 0);
  EXPECT_EQ(Shown("/Blank"), "part");
  EXPECT_TRUE(w.PlayingEffects().empty());
  EXPECT_TRUE(w.TakeJournal().empty());
  // Other debug lines may be logged too, so the message is searched for, and it must match
  // exactly.
  const auto lines = w.t.LogLines(engine::LogLevel::Debug);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "m_NumTexListにテクスチャがセットされていません"), lines.end());
}

TEST_F(TouchChangeTexTest, ADisabledWheelIgnoresTaps) {
  // Only the component is switched off; the object stays active.
  wheel->SetEnabled(false);
  w.Tap("/Wheel");
  EXPECT_EQ(wheel->m_NowNo, 0);
  EXPECT_EQ(Shown(), "part");
}

}  // namespace
