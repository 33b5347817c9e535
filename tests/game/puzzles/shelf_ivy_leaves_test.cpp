/*
 * Plays three puzzles through taps on their fixture scenes: a cabinet whose doors must be opened
 * in order, ivy that is cut with an item, and leaves that hide a pile. Each fixture names its
 * scene, and the base class loads it, so every test begins with a fresh world. The tests check
 * what a player would notice, such as shown objects, sounds and the selected item, and read the
 * journal to see whether the success events ran. Sound counts add up within a test, while each
 * reading of the journal empties it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "game/puzzles/shelf_ivy_leaves.h"
#include "tests/game/puzzles/puzzle_world.h"

namespace {

using puzzle_testing::PuzzleTest;
using Lines = std::vector<std::string>;

// ---- Shelf

class GimmickShelfTest : public PuzzleTest {
 protected:
  GimmickShelfTest() : PuzzleTest("GimmickShelf") {}

  void Door(int door) { w.Tap("/Cabinet/Door" + std::to_string(door)); }
  // The doors that stand open.
  std::string Open() {
    // Digits are joined in rising order, so doors 2 and 5 would give "25" and a shut cabinet gives
    // "". One comparison therefore checks that no other door is open as well.
    std::string out;
    for (int door = 1; door <= 6; ++door) {
      if (w.Shown("/Cabinet/Open" + std::to_string(door))) out += std::to_string(door);
    }
    return out;
  }
};

TEST_F(GimmickShelfTest, DoorsOneToFiveInOrderLetTheSixthOpenAndSolve) {
  for (int door = 1; door <= 5; ++door) {
    Door(door);
    EXPECT_EQ(Open(), std::to_string(door)) << "one door open at a time";
  }
  // This reading also empties the journal, so the next one holds just what door 6 caused.
  EXPECT_TRUE(w.TakeJournal().empty());
  Door(6);
  EXPECT_EQ(Open(), "6");
  EXPECT_EQ(w.TakeJournal(), Lines{"poke"});
  EXPECT_EQ(w.Plays("se_open"), 6);
  w.Seconds(0.3f);
  EXPECT_TRUE(w.Shown("/Secret"));

  Door(2);
  EXPECT_EQ(Open(), "2") << "the doors still open after the success";
}

// Opening door 2 shuts door 1, and the refused tap on door 6 then shuts door 2. That makes two
// opening sounds and one refusal.
TEST_F(GimmickShelfTest, TheSixthDoorRefusesEarlierButTheOpenDoorShutsAnyway) {
  Door(1);
  Door(2);
  Door(6);
  EXPECT_EQ(Open(), "");
  EXPECT_EQ(w.Plays("se_no_open"), 1);
  EXPECT_EQ(w.Plays("se_open"), 2);
  // The order goes on from 1, 2 with 3, 4, 5, as if the refused tap had not happened.
  for (int door = 3; door <= 5; ++door) Door(door);
  Door(6);
  EXPECT_EQ(Open(), "6") << "the refusal did not spoil the order";
  EXPECT_EQ(w.TakeJournal(), Lines{"poke"});
}

// The openings seen are 1, 1, 2, 3, 4, 5. The second 1 breaks the order, so the sixth door is
// still refused although every other door has been opened.
TEST_F(GimmickShelfTest, ReopeningTheDoorJustClosedStartsTheCountAgain) {
  Door(1);
  Door(1);
  EXPECT_EQ(Open(), "");
  EXPECT_EQ(w.Plays("se_close"), 1);
  Door(1);
  EXPECT_EQ(Open(), "1");
  for (int door = 2; door <= 5; ++door) Door(door);
  Door(6);
  EXPECT_EQ(Open(), "") << "door 1 reopened counted as a wrong opening";
  EXPECT_EQ(w.Plays("se_no_open"), 1);
}

// Tapping the open door itself plays se_close; shutting it from elsewhere must not.
TEST_F(GimmickShelfTest, ATapBesideTheDoorsShutsTheOpenOneSilently) {
  Door(3);
  w.Tap("/Cabinet/Top");
  EXPECT_EQ(Open(), "");
  EXPECT_EQ(w.Plays("se_close"), 0);
  EXPECT_EQ(w.Plays("se_open"), 1);
}

// ---- Ivy

class CheckIvyTest : public PuzzleTest {
 protected:
  CheckIvyTest() : PuzzleTest("CheckIvy") {}

  // Asks the scene directly, because the world's Object and Shown throw for a path that is gone.
  bool Exists(const std::string& path) { return w.t.engine().scenes().FindPath(path) != nullptr; }
  const std::string kStrand1 = "/Room/Window/Ivy/Strand1";
  const std::string kStrand2 = "/Room/Window/Ivy/Strand2";
};

// The first tap has nothing selected and the second has the wrong item; neither may start a cut.
TEST_F(CheckIvyTest, WithoutTheRightItemNothingIsCutOrUsed) {
  w.Tap(kStrand1);
  ItemData* key = w.Give("Key");
  w.Select(key);
  w.Tap(kStrand1);
  EXPECT_EQ(w.bar().GetSelect(), key) << "the key is not used";
  EXPECT_EQ(key->m_UseCount, 1);
  EXPECT_EQ(w.Plays("se_cut"), 0);
  // Waits longer than a cut takes, so a strand removed late would be noticed too.
  w.Seconds(0.6f);
  EXPECT_TRUE(Exists(kStrand1));
  EXPECT_TRUE(w.Shown("/Room/Window/Back"));
}

TEST_F(CheckIvyTest, TheRightItemCutsAStrandAndTheBackArrowWaitsForIt) {
  ItemData* scissors = w.Give("Scissors");
  w.Select(scissors);
  w.Tap(kStrand1);
  EXPECT_EQ(scissors->m_UseCount, 1);
  EXPECT_EQ(w.Plays("se_cut"), 1);
  EXPECT_FALSE(w.Shown("/Room/Window/Back"));
  // The animator's state is read a frame after the tap has ended.
  w.Frames(1);
  EXPECT_TRUE(w.Get<engine::Animator>(kStrand1).IsInState("cut"));

  // The first strand is still being cut here, so this tap must neither sound nor spend a use.
  w.Tap(kStrand2);
  EXPECT_EQ(w.Plays("se_cut"), 1) << "one strand at a time";
  EXPECT_EQ(scissors->m_UseCount, 1);

  w.Seconds(0.5f);
  EXPECT_FALSE(Exists(kStrand1)) << "removed after its cut";
  EXPECT_TRUE(w.Shown("/Room/Window/Back"));

  // The same tap works once the first strand is gone, and it spends the use that was left.
  w.Tap(kStrand2);
  EXPECT_EQ(w.Plays("se_cut"), 2);
  EXPECT_EQ(w.bar().GetSelect(), nullptr) << "the scissors' last use";
  w.Seconds(0.6f);
  EXPECT_FALSE(Exists(kStrand2));
}

// The count ends at 1, just as after a real cut: a use is spent although no strand was hit. There
// is no sound, and the back arrow stays.
TEST_F(CheckIvyTest, TheRightItemOnTheIvyBesideTheStrandsIsUsedForNothing) {
  ItemData* scissors = w.Give("Scissors");
  w.Select(scissors);
  w.Tap("/Room/Window/Ivy/Gap");
  EXPECT_EQ(scissors->m_UseCount, 1);
  EXPECT_EQ(w.Plays("se_cut"), 0);
  EXPECT_TRUE(w.Shown("/Room/Window/Back"));
  EXPECT_TRUE(Exists(kStrand1));
  EXPECT_TRUE(Exists(kStrand2));
}

// ---- Leaves

class CheckLeavesTest : public PuzzleTest {
 protected:
  CheckLeavesTest() : PuzzleTest("CheckLeaves") {}
};

TEST_F(CheckLeavesTest, OnlyDestroyedLeavesCountAsGone) {
  // Leaf 1 is merely switched off while leaf 2 is really swept, which leaves one leaf in
  // existence.
  w.Object("/Garden/Leaf1")->SetActive(false);
  w.Tap("/Garden/Leaf2");
  w.Frames(2);
  EXPECT_TRUE(w.Shown("/Garden/Pile")) << "a hidden leaf is still there";

  w.t.engine().scenes().Destroy(w.Object("/Garden/Leaf1"));
  // Gives the removal time to take effect and the puzzle time to notice it.
  w.Frames(2);
  EXPECT_FALSE(w.Shown("/Garden/Pile"));

  // Showing the pile from outside proves that the puzzle hides it again later, not just at the
  // moment the last leaf goes.
  w.Object("/Garden/Pile")->SetActive(true);
  w.Frames(1);
  EXPECT_FALSE(w.Shown("/Garden/Pile")) << "kept hidden";
}

// One leaf fewer is not enough; the pile is checked between the two taps for that reason.
TEST_F(CheckLeavesTest, SweepingBothLeavesHidesThePile) {
  w.Tap("/Garden/Leaf1");
  w.Frames(1);
  EXPECT_TRUE(w.Shown("/Garden/Pile"));
  w.Tap("/Garden/Leaf2");
  w.Frames(1);
  EXPECT_FALSE(w.Shown("/Garden/Pile"));
}

}  // namespace
