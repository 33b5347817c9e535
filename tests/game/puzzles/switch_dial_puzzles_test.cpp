/*
 * Drives a lamp panel, a set of clocks and a stave with movable notes by tapping their buttons.
 * After the presses the tests read the result from the scene itself: sprite names, hand rotations
 * and which note objects are shown. The journal tells whether a puzzle was solved, and the sound
 * counts tell whether a press was accepted. A solved puzzle ignores its buttons, so tests that
 * press many of them have to stay clear of the answer until they mean to reach it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/puzzles/switch_dial_puzzles.h"
#include "tests/game/puzzles/puzzle_world.h"

namespace {

using puzzle_testing::PuzzleTest;
using Lines = std::vector<std::string>;

// ---- Lamp panel

class GimmickOnOffBoxTest : public PuzzleTest {
 protected:
  GimmickOnOffBoxTest() : PuzzleTest("GimmickOnOffBox") {}

  // The nine lamps, row by row: 1 on, 0 off, ? another picture.
  std::string Lamps() {
    // Reads the pictures that are drawn, not the puzzle's own state. A lamp without a sprite also
    // comes out as '?'.
    std::string out;
    for (int i = 0; i < 9; ++i) {
      const auto& sprite = w.Get<engine::SpriteRenderer>("/Box/L" + std::to_string(i)).sprite;
      const std::string name = sprite ? sprite->name : "";
      out += name == "lamp_on" ? '1' : name == "lamp_off" ? '0' : '?';
    }
    return out;
  }
};

TEST_F(GimmickOnOffBoxTest, RowThenColumnLeaveTheCornerDarkAndSolveWithTheOddLampLit) {
  EXPECT_EQ(Lamps(), "0000?0000") << "the scene's pictures stay until a button is pressed";

  // Turns lamps 0, 1 and 2 on. The centre, lamp 4, is repainted from its odd picture to the
  // ordinary lit one by the same press.
  w.Tap("/Box/Row1");
  EXPECT_EQ(Lamps(), "111010000") << "the odd centre lamp counts as on";
  EXPECT_TRUE(w.TakeJournal().empty());

  // Toggles lamps 0, 3 and 6: lamp 0 goes off again and the other two come on, which turns
  // 111010000 into 011110100.
  w.Tap("/Box/Col1");
  EXPECT_EQ(Lamps(), "011110100") << "the corner lamp is in both lines and ends where it began";
  EXPECT_EQ(w.TakeJournal(), Lines{"poke"});
  EXPECT_EQ(w.Plays("se_touch"), 2);
  EXPECT_EQ(w.Plays("se_suc"), 1);

  w.Seconds(0.6f);
  EXPECT_TRUE(w.Shown("/Opened"));
  EXPECT_EQ(w.Plays("se_change"), 1);

  // Were it still live, this press would flip lamps 3, 4 and 5 and give 011001100.
  w.Tap("/Box/Row2");
  EXPECT_EQ(Lamps(), "011110100") << "a solved panel takes no presses";
  EXPECT_EQ(w.Plays("se_touch"), 2);
}

// Two presses of a button cancel out, so one world serves all six buttons and each case begins
// from the same lamps.
TEST_F(GimmickOnOffBoxTest, EachButtonTogglesItsLineAndPressedTwiceRestoresIt) {
  struct Case {
    const char* button;
    std::vector<int> lamps;
  } cases[] = {
      {"Row1", {0, 1, 2}}, {"Row2", {3, 4, 5}}, {"Row3", {6, 7, 8}},
      {"Col1", {0, 3, 6}}, {"Col2", {1, 4, 7}}, {"Col3", {2, 5, 8}},
  };
  // The centre is written as 1 here, although the untouched scene shows '?', because the lamps are
  // first read after a press has repainted them.
  const std::string start = "000010000";
  for (const Case& c : cases) {
    std::string toggled = start;
    for (int lamp : c.lamps) toggled[lamp] = toggled[lamp] == '1' ? '0' : '1';
    w.Tap(std::string("/Box/") + c.button);
    EXPECT_EQ(Lamps(), toggled) << c.button;
    w.Tap(std::string("/Box/") + c.button);
    EXPECT_EQ(Lamps(), start) << c.button << " twice";
  }
  // Six buttons pressed twice each.
  EXPECT_EQ(w.Plays("se_touch"), 12);
  EXPECT_TRUE(w.TakeJournal().empty());
}

// The centre still reads '?', so this press does not even repaint the lamps.
TEST_F(GimmickOnOffBoxTest, AFurtherButtonOnlyClicks) {
  w.Tap("/Box/Bell");
  EXPECT_EQ(Lamps(), "0000?0000");
  EXPECT_EQ(w.Plays("se_touch"), 1);
}

// ---- Clocks

class GimmickClockRotTest : public PuzzleTest {
 protected:
  GimmickClockRotTest() : PuzzleTest("GimmickClockRot") {}

  float Angle(const std::string& hand) { return w.Object(hand)->local_rotation(); }
  void Press(const std::string& button, int times = 1) {
    for (int i = 0; i < times; ++i) w.Tap(button);
  }
};

// Hands turn clockwise with negative degrees, 30 for each of the twelve marks. Three hours give
// -90; seven minutes are cut down to mark 1, which gives -30.
TEST_F(GimmickClockRotTest, StartsAtItsTimeOnEveryCopyAndMinutesGoByFiveMinuteMarks) {
  for (const char* clock : {"/Room/Clock", "/Room/Mantel"}) {
    EXPECT_FLOAT_EQ(Angle(std::string(clock) + "/HourHand"), -90) << clock << ": 3 o'clock";
    EXPECT_FLOAT_EQ(Angle(std::string(clock) + "/MinuteHand"), -30) << clock << ": 3:07 shows as 3:05";
  }
  // Pressed on one clock and read on the other, since both copies show the same time. The minutes
  // go from 7 to 12, which is mark 2 and so -60.
  Press("/Room/Clock/MinuteButton");
  EXPECT_FLOAT_EQ(Angle("/Room/Mantel/MinuteHand"), -60) << "3:12 shows as 3:10";
  EXPECT_FLOAT_EQ(Angle("/Room/Mantel/HourHand"), -90) << "the hour hand stays";
  EXPECT_EQ(w.Plays("se_touch"), 1);
  w.Frames(1);
  EXPECT_TRUE(w.Get<engine::Animator>("/Room/Clock/MinuteButton").IsInState("down"));
  EXPECT_FALSE(w.Get<engine::Animator>("/Room/Clock/HourButton").IsInState("down"));
}

// Presses count modulo 12: the hour gets 12 + 2 and the minute 12 + 6 in all, yet the puzzle is
// solved as if by 2 and 6.
TEST_F(GimmickClockRotTest, TwelvePressesGoRoundAndCountAsNone) {
  for (int i = 1; i <= 12; ++i) {
    Press("/Room/Clock/HourButton");
    // The ninth press reaches 12 o'clock and an angle of 0. Mark 11 is expected as -330, not as
    // 30.
    EXPECT_FLOAT_EQ(Angle("/Room/Clock/HourHand"), -30.0f * ((3 + i) % 12)) << i << " presses";
  }
  Press("/Room/Clock/MinuteButton", 12);
  EXPECT_FLOAT_EQ(Angle("/Room/Clock/MinuteHand"), -30);
  EXPECT_TRUE(w.TakeJournal().empty());

  Press("/Room/Clock/HourButton", 2);
  // One press short of the answer, to show that the hour alone does not solve it.
  Press("/Room/Clock/MinuteButton", 5);
  EXPECT_TRUE(w.TakeJournal().empty());
  Press("/Room/Clock/MinuteButton");
  EXPECT_EQ(w.TakeJournal(), Lines{"text=clock"}) << "two and six presses, counted round the dial";
  // 3 + 2 hours make mark 5, and 7 + 6 * 5 = 37 minutes make mark 7.
  EXPECT_FLOAT_EQ(Angle("/Room/Clock/HourHand"), -150) << "5 o'clock";
  EXPECT_FLOAT_EQ(Angle("/Room/Clock/MinuteHand"), -210) << "5:37 shows as 5:35";

  Press("/Room/Clock/HourButton");
  EXPECT_FLOAT_EQ(Angle("/Room/Clock/HourHand"), -150) << "a solved clock takes no presses";
}

// The marks of this dial are not 30 degrees apart, so its hands must follow a table.
TEST_F(GimmickClockRotTest, TheRedClockHasAnIrregularDial) {
  // Entry n is the clockwise angle of mark n. The dial is mirrored left to right, so entries n and
  // 12 - n add up to 360, as 51.5 and 308.5 do.
  const float dial[] = {0, 51.5f, 73.5f, 90, 105, 128.5f, 180, 231.5f, 255, 270, 286.5f, 308.5f};
  EXPECT_FLOAT_EQ(Angle("/Room/RedClock/HourHand"), -73.5f) << "2 o'clock";
  for (int i = 1; i <= 12; ++i) {
    Press("/Room/RedClock/HourButton");
    // The hand starts on mark 2, so the tenth press brings it to mark 0 and the twelfth back to
    // 73.5.
    EXPECT_FLOAT_EQ(Angle("/Room/RedClock/HourHand"), -dial[(2 + i) % 12]) << i << " presses";
  }
  Press("/Room/RedClock/MinuteButton");
  EXPECT_FLOAT_EQ(Angle("/Room/RedClock/MinuteHand"), -51.5f);
}

// ---- Stave

class GimmickScoreTest : public PuzzleTest {
 protected:
  GimmickScoreTest() : PuzzleTest("GimmickScore") {}

  // The heights of the column's notes that show.
  std::vector<int> Shown(const std::string& column, int notes) {
    std::vector<int> out;
    for (int i = 0; i < notes; ++i) {
      if (w.Shown("/Stave/Notes/" + column + std::to_string(i))) out.push_back(i);
    }
    return out;
  }
  void Press(const std::string& button, int times = 1) {
    for (int i = 0; i < times; ++i) w.Tap("/Stave/" + button);
  }
};

// Height 0 is the top, so an up button lowers the number and wraps from 0 to notes - 1. The rows
// build on each other: Left goes 0, 3, 0, 1 and Right goes 4, 0, 4, 3. None of the states passed
// on the way is 1, 0, 2, which would solve the stave and block the remaining presses.
TEST_F(GimmickScoreTest, NotesWrapFromTheTopToTheLowestAndBack) {
  struct Case {
    const char* button;
    const char* column;
    int notes;
    int height;
  } cases[] = {
      {"LU", "Left", 4, 3},   {"LD", "Left", 4, 0},   {"LD", "Left", 4, 1},
      {"CU", "Center", 3, 2}, {"CD", "Center", 3, 0},
      {"RD", "Right", 5, 0},  {"RU", "Right", 5, 4},  {"RU", "Right", 5, 3},
  };
  for (const Case& c : cases) {
    Press(c.button);
    EXPECT_EQ(Shown(c.column, c.notes), std::vector<int>{c.height}) << c.button;
  }
  EXPECT_EQ(w.Plays("se_touch"), 8);
}

TEST_F(GimmickScoreTest, TheAnswerReadsLeftCentreRightAsHundredsTensUnits) {
  // Left goes from 0 down to 2, and Right from 4 up to 1.
  Press("LD", 2);
  Press("RU", 3);
  EXPECT_TRUE(w.TakeJournal().empty()) << "heights 2, 0, 1 spell 201";
  Press("LU");
  Press("RD");
  EXPECT_EQ(w.TakeJournal(), Lines{"poke"}) << "heights 1, 0, 2";

  // The seven accepted presses are 2 + 3 + 1 + 1; this one adds no click.
  Press("LD");
  EXPECT_EQ(Shown("Left", 4), std::vector<int>{1}) << "a solved stave takes no presses";
  EXPECT_EQ(w.Plays("se_touch"), 7);
}

// These are the heights the scene starts with, so the press moved no note.
TEST_F(GimmickScoreTest, AFurtherButtonOnlyClicks) {
  Press("Clef");
  EXPECT_EQ(Shown("Left", 4), std::vector<int>{0});
  EXPECT_EQ(Shown("Center", 3), std::vector<int>{0});
  EXPECT_EQ(Shown("Right", 5), std::vector<int>{4});
  EXPECT_EQ(w.Plays("se_touch"), 1);
}

// Each press sounds the tone of the height its note moved to; fresh worlds, so each
// case counts its own plays.
TEST(GimmickScoreTones, AMovedNoteSoundsItsNewHeight) {
  // Left has three heights here, Center two and Right four, and all start at 0. RD three times
  // passes heights 1, 2 and 3: two tones, then a plain click for the height without one.
  struct Case {
    std::vector<const char*> buttons;
    std::vector<int> tones;  // plays of se_note0, se_note1, se_note2
    int clicks;              // plays of se_touch
  } cases[] = {
      {{"LD"}, {0, 1, 0}, 0},
      {{"LD", "LD"}, {0, 1, 1}, 0},
      {{"LU"}, {0, 0, 1}, 0},            // from the top round to the lowest of three
      {{"CD", "CD"}, {1, 1, 0}, 0},      // two heights: down and back to the top
      {{"RU"}, {0, 0, 0}, 1},            // the lowest of four heights has no tone
      {{"RD", "RD", "RD"}, {0, 1, 1}, 1},
      {{"Clef"}, {0, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    // This test does not use the puzzle fixture, so it has to check the world's complaints itself
    // at the end of each case.
    puzzle_testing::PuzzleWorld w("GimmickScoreTones");
    std::string pressed;
    for (const char* button : c.buttons) {
      w.Tap(std::string("/Stave/") + button);
      pressed += std::string(button) + " ";
    }
    // Height n sounds se_note followed by n, so the position in the list is the height.
    const std::vector<int> tones = {w.Plays("se_note0"), w.Plays("se_note1"), w.Plays("se_note2")};
    EXPECT_EQ(tones, c.tones) << pressed;
    EXPECT_EQ(w.Plays("se_touch"), c.clicks) << pressed;
    EXPECT_EQ(w.Complaints(), "") << pressed;
  }
}

}  // namespace
