/*
 * Tests three puzzles whose answer depends on the order of taps: a clock with pull handles, a
 * panel of colour buttons and a box of push buttons. Each test taps objects by path and then reads
 * the journal, where a solved puzzle leaves the line "poke". TakeJournal empties what it returns,
 * so a later empty journal means nothing new has happened. Waits of 0.6 seconds let an animation
 * or a pop-up finish before the next tap, because a tap on a busy part is ignored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/core/commondata.h"
#include "game/puzzles/order_puzzles.h"
#include "game/room/bg_changer.h"
#include "game/room/touch_change_tex.h"
#include "tests/game/puzzles/puzzle_world.h"

namespace {

using puzzle_testing::PuzzleTest;
using Lines = std::vector<std::string>;

// The reset button's picture in the tests' language.
const char* const kLocalizedReset = "Language/ja/Textures/icon/btn_color_reset";

// ---- Pull clock

class GimmickClockTest : public PuzzleTest {
 protected:
  GimmickClockTest() : PuzzleTest("GimmickClock") {}

  // A pull, then long enough for the handle's animation to end.
  void Pull(const std::string& handle) {
    w.Tap("/Room/ClockView/Clock/" + handle);
    w.Seconds(0.6f);
  }
};

TEST_F(GimmickClockTest, TheLastFivePullsCountSoAnEarlierPullDropsOut) {
  // The answer is green, red, red, green, red. These five pulls hold it only from the second one
  // on, so a sixth pull completes it.
  for (const char* handle : {"Red", "Green", "Red", "Red", "Green"}) Pull(handle);
  EXPECT_TRUE(w.TakeJournal().empty()) << "red, green, red, red, green";
  Pull("Red");
  EXPECT_EQ(w.TakeJournal(), Lines{"poke"}) << "the first red has dropped out: green, red, red, green, red";
  EXPECT_EQ(w.Plays("se_pull"), 6);
}

TEST_F(GimmickClockTest, AHandleStillMovingCannotBePulled) {
  Pull("Green");
  w.Tap("/Room/ClockView/Clock/Red");
  // Had this pull counted, the five would be green, red, red, green, red, which is the answer, and
  // the last check would find a "poke".
  w.Tap("/Room/ClockView/Clock/Red");
  EXPECT_EQ(w.Plays("se_pull"), 2) << "the second red pull came while the first still played";
  w.Seconds(0.6f);
  Pull("Green");
  Pull("Red");
  EXPECT_TRUE(w.TakeJournal().empty()) << "green, red, green, red: the ignored pull did not count";
}

TEST_F(GimmickClockTest, LeavingTheViewDuringAPullFreesTheHandle) {
  w.Tap("/Room/ClockView/Clock/Green");
  // The first pull is still playing here. Unless leaving freed the handle, the next tap would be
  // refused and the count would stay at 1.
  w.LeaveAndComeBack("/Room/ClockView");
  w.Tap("/Room/ClockView/Clock/Green");
  EXPECT_EQ(w.Plays("se_pull"), 2);
}

TEST_F(GimmickClockTest, OtherPartsOfTheClockPullNothing) {
  w.Tap("/Room/ClockView/Clock/Face");
  EXPECT_EQ(w.Plays("se_pull"), 0);
}

// ---- Colour buttons

class GimmickColorButtonTest : public PuzzleTest {
 protected:
  GimmickColorButtonTest() : PuzzleTest("GimmickColorButton", {kLocalizedReset}) {}

  TouchChangeTex& Button(int i) { return w.Get<TouchChangeTex>("/Panel/Button" + std::to_string(i)); }
  void Press(int button, int times = 1) {
    for (int i = 0; i < times; ++i) w.Tap("/Panel/Button" + std::to_string(button));
  }
  // The colours the buttons show.
  std::string Colours() {
    std::string out;
    for (int i = 0; i < 4; ++i) {
      // The last character of the sprite's name is the colour's digit, so four buttons give a
      // string such as "1021".
      out += w.Get<engine::SpriteRenderer>("/Panel/Button" + std::to_string(i)).sprite->name.back();
    }
    return out;
  }
};

TEST_F(GimmickColorButtonTest, TheResetButtonShowsThePlayersLanguage) {
  ASSERT_EQ(CommonData::Instance()->GetLanguageFolderName(), "Language/ja/");
  EXPECT_EQ(w.Get<engine::SpriteRenderer>("/Panel/Reset").sprite->path, kLocalizedReset);
}

// One panel per case: each needs a fresh run.
TEST(GimmickColorButtonOrderTest, TheButtonsInOrderWithRepeatsAndTheRightColoursSolve) {
  // A tap moves a button to its next colour, and three taps bring it round to the same one. The
  // answer is "1021": 1, 3, 2 and 1 taps reach it from "0000". Four taps on the first button also
  // end at colour 1, but two end at colour 2.
  struct Case {
    const char* name;
    std::vector<int> taps;  // per button, in order
    bool solved;
  } cases[] = {
      {"one pass", {1, 3, 2, 1}, true},
      {"the first button again and again", {4, 3, 2, 1}, true},
      {"right order, wrong colour", {2, 3, 2, 1}, false},
  };
  for (const Case& c : cases) {
    puzzle_testing::PuzzleWorld w("GimmickColorButton", {kLocalizedReset});
    for (int button = 0; button < 4; ++button) {
      for (int i = 0; i < c.taps[button]; ++i) w.Tap("/Panel/Button" + std::to_string(button));
    }
    EXPECT_EQ(w.TakeJournal(), c.solved ? Lines{"poke"} : Lines{}) << c.name;
    EXPECT_EQ(w.Complaints(), "") << c.name;
  }
}

TEST_F(GimmickColorButtonTest, ASolvedPanelKeepsItsColours) {
  Press(0);
  Press(1, 3);
  Press(2, 2);
  Press(3);
  ASSERT_EQ(w.TakeJournal(), Lines{"poke"});
  // Neither a button nor the reset may change a solved panel, so both are tried before the colours
  // are read.
  Press(0);
  w.Tap("/Panel/Reset");
  EXPECT_EQ(Colours(), "1021");
  EXPECT_EQ(Button(0).m_NowNo, 1);
}

TEST_F(GimmickColorButtonTest, AButtonOutOfOrderBreaksTheRunUntilTheFirstOneIsTappedAgain) {
  Press(0);     // colour 1
  Press(2, 2);  // colour 2, but the second button was skipped
  Press(1, 3);  // colour 0
  Press(3);     // colour 1
  EXPECT_EQ(Colours(), "1021");
  EXPECT_TRUE(w.TakeJournal().empty()) << "the right colours, reached out of order";

  // From 1, 0, 2, 1, three taps each lead back to the same colours. Only the order differs from
  // the first attempt, so the order is what solves it now.
  Press(0, 3);  // back at colour 1: the run starts again
  Press(1, 3);
  Press(2, 3);
  Press(3, 3);
  EXPECT_EQ(Colours(), "1021");
  EXPECT_EQ(w.TakeJournal(), Lines{"poke"});
}

TEST_F(GimmickColorButtonTest, ResetTurnsAllBackAndStartsTheRunSilently) {
  Press(0);
  Press(2);
  // Counted after the two presses, so that a sound made by the reset itself would show as a
  // difference.
  const int clicks = w.Plays("se_touch");
  w.Tap("/Panel/Reset");
  EXPECT_EQ(Colours(), "0000");
  EXPECT_EQ(w.Plays("se_touch"), clicks);

  Press(0);  // the current button again: the run goes on
  Press(1, 3);
  Press(2, 2);
  Press(3);
  EXPECT_EQ(w.TakeJournal(), Lines{"poke"});
}

// ---- Bird box

class GimmickBirdBoxTest : public PuzzleTest {
 protected:
  GimmickBirdBoxTest() : PuzzleTest("GimmickBirdBox") {}

  void Press(const std::string& colour) { w.Tap("/Room/BoxView/Box/" + colour); }
  // The buttons that are down, in the order blue, red, yellow, pink; checks each
  // button's three parts agree.
  std::string Down() {
    std::string out;
    for (const std::string colour : {"Blue", "Red", "Yellow", "Pink"}) {
      const std::string button = "/Room/BoxView/Box/" + colour;
      // The Down picture decides the state; the button itself and its Up picture must both show
      // the opposite.
      const bool down = w.Shown(button + "Down");
      EXPECT_EQ(w.Shown(button), !down) << colour;
      EXPECT_EQ(w.Shown(button + "Up"), !down) << colour;
      // Letters are added in the loop's order, not the order of pressing: red, blue, pink reads
      // "BRP".
      if (down) out += colour[0];
    }
    return out;
  }
};

TEST_F(GimmickBirdBoxTest, TheAnswerOrderSolvesAndThePopUpDoesNotUndoIt) {
  // The answer is red, blue, pink, yellow.
  for (const char* colour : {"Red", "Blue", "Pink"}) Press(colour);
  EXPECT_EQ(Down(), "BRP");
  EXPECT_TRUE(w.TakeJournal().empty());
  Press("Yellow");
  EXPECT_EQ(w.TakeJournal(), Lines{"poke"});
  EXPECT_EQ(w.Plays("se_push"), 4);
  w.Seconds(0.6f);
  EXPECT_EQ(Down(), "") << "all four popped up";
  // Long enough for a second pop-up or a second solve to show itself, if either were still to
  // come.
  w.Seconds(1.2f);
  EXPECT_TRUE(w.TakeJournal().empty()) << "solved once";
}

TEST_F(GimmickBirdBoxTest, AButtonOutOfOrderSpoilsTheRunAndAllPopUpAfterTheWait) {
  for (const char* colour : {"Blue", "Red", "Pink", "Yellow"}) Press(colour);
  EXPECT_EQ(Down(), "BRYP");
  // The pop-up falls between 0.4 and 0.6 seconds after the last press, and these two waits bracket
  // it.
  w.Seconds(0.4f);
  EXPECT_EQ(Down(), "BRYP") << "still waiting";
  w.Seconds(0.2f);
  EXPECT_EQ(Down(), "");
  EXPECT_TRUE(w.TakeJournal().empty());

  for (const char* colour : {"Red", "Blue", "Pink", "Yellow"}) Press(colour);
  EXPECT_EQ(w.TakeJournal(), Lines{"poke"}) << "a fresh run after the pop-up";
}

TEST_F(GimmickBirdBoxTest, AButtonThatIsDownCannotBePressed) {
  Press("Red");
  Press("Red");
  EXPECT_EQ(w.Plays("se_push"), 1);
  EXPECT_EQ(Down(), "R");
}

TEST_F(GimmickBirdBoxTest, LeavingTheViewPopsTheButtonsUpAndCancelsThePopUp) {
  Press("Red");
  Press("Blue");
  w.LeaveAndComeBack("/Room/BoxView");
  EXPECT_EQ(Down(), "");

  // A full but wrong set starts the wait for the pop-up, and leaving at once has to cancel it.
  for (const char* colour : {"Blue", "Red", "Pink", "Yellow"}) Press(colour);
  w.LeaveAndComeBack("/Room/BoxView");
  EXPECT_EQ(Down(), "");
  Press("Red");
  // A pop-up left over from the wrong set would have raised the red button within this second.
  w.Seconds(1);
  EXPECT_EQ(Down(), "R") << "no pop-up was left pending";

  for (const char* colour : {"Blue", "Pink", "Yellow"}) Press(colour);
  EXPECT_EQ(w.TakeJournal(), Lines{"poke"}) << "the run begun before has gone on";
}

}  // namespace
