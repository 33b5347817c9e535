/*
 * Tests three puzzles that are busy for a moment after each tap: animals that bob, a crane lever
 * that springs back and rings that fly. The journal shows the outcome, "poke" for a solved puzzle
 * and "text=miss" for a lost try, and TakeJournal empties it as it is read. Normally a tap on a
 * busy puzzle is lost. With reduced motion switched on it is kept and carried out once the puzzle
 * is free, unless the view was left or the puzzle solved meanwhile. The last test compares the two
 * modes on all three puzzles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/commondata.h"
#include "game/puzzles/press_lever_throw_puzzles.h"
#include "game/room/bg_changer.h"
#include "tests/game/puzzles/puzzle_world.h"

namespace {

using puzzle_testing::PuzzleTest;
using puzzle_testing::PuzzleWorld;
using Lines = std::vector<std::string>;

// Sets the option in the world's own CommonData; tests that need kept taps call it before their
// first tap.
void SetReduceMotion(PuzzleWorld& world, bool on) { world.Get<CommonData>("/Common").set_reduce_motion(on); }

// ---- Animals

class GimmickAnimalTest : public PuzzleTest {
 protected:
  GimmickAnimalTest() : PuzzleTest("GimmickAnimal") {}

  // Presses and waits for the bob to end.
  void Press(const std::string& animal, int times = 1) {
    for (int i = 0; i < times; ++i) {
      w.Tap("/Room/Shelf/Toys/" + animal);
      w.Seconds(0.6f);
    }
  }
};

TEST_F(GimmickAnimalTest, EachAnimalPressedItsNumberOfTimesSolves) {
  // The answer is two presses of the rabbit, one of the frog and three of the duck.
  Press("Rabbit", 2);
  Press("Frog");
  Press("Duck", 2);
  EXPECT_TRUE(w.TakeJournal().empty());
  Press("Duck");
  EXPECT_EQ(w.TakeJournal(), Lines{"poke"});
  EXPECT_EQ(w.Plays("se_push"), 6);
}

TEST_F(GimmickAnimalTest, APressWhileTheAnimalBobsDoesNotCount) {
  w.Tap("/Room/Shelf/Toys/Rabbit");
  // Comes while the first bob still plays, so it makes no sound and is not counted.
  w.Tap("/Room/Shelf/Toys/Rabbit");
  EXPECT_TRUE(w.Get<engine::Animator>("/Room/Shelf/Toys/Rabbit").IsInState("an_stg03_04_key_a"));
  EXPECT_EQ(w.Plays("se_push"), 1);
  w.Seconds(0.6f);
  Press("Rabbit");
  Press("Frog");
  Press("Duck", 3);
  EXPECT_EQ(w.TakeJournal(), Lines{"poke"}) << "two counted presses of the rabbit";
}

TEST_F(GimmickAnimalTest, PressedTooOftenItNeedsTheViewLeftToStartAgain) {
  Press("Rabbit", 2);
  EXPECT_TRUE(w.TakeJournal().empty()) << "not beyond the answer yet";
  Press("Rabbit");
  EXPECT_EQ(w.TakeJournal(), Lines{"text=miss"}) << "the try is lost, and the room is told";
  // With the rabbit at three, the right counts for the other two cannot solve the puzzle any more.
  Press("Frog");
  Press("Duck", 3);
  EXPECT_TRUE(w.TakeJournal().empty());
  // These bring the rabbit to four and five, each beyond its two, so each one reports a miss.
  Press("Rabbit", 2);
  EXPECT_EQ(w.TakeJournal(), (Lines{"text=miss", "text=miss"})) << "counts only grow";

  // Leaving sets the counts back to zero, so the plain answer works again.
  w.LeaveAndComeBack("/Room/Shelf");
  Press("Rabbit", 2);
  Press("Frog");
  Press("Duck", 3);
  EXPECT_EQ(w.TakeJournal(), Lines{"poke"});
}

TEST_F(GimmickAnimalTest, AKeptPressWaitsForItsOwnAnimalOnly) {
  SetReduceMotion(w, true);
  w.Tap("/Room/Shelf/Toys/Rabbit");
  w.Seconds(0.2f);
  w.Tap("/Room/Shelf/Toys/Rabbit");
  w.Tap("/Room/Shelf/Toys/Frog");
  EXPECT_EQ(w.Plays("se_push"), 2) << "the frog was free; the rabbit's second press waits, silent";
  // Within this wait the first bob ends and the kept press starts a second one, which is still
  // playing when the state is read.
  w.Seconds(0.6f);
  EXPECT_EQ(w.Plays("se_push"), 3);
  EXPECT_TRUE(w.Get<engine::Animator>("/Room/Shelf/Toys/Rabbit").IsInState("an_stg03_04_key_a")) << "bobbing again";
}

TEST_F(GimmickAnimalTest, AKeptPressIsForgottenWhenTheViewIsLeftOrThePuzzleSolved) {
  SetReduceMotion(w, true);
  w.Tap("/Room/Shelf/Toys/Rabbit");
  w.Seconds(0.2f);
  w.Tap("/Room/Shelf/Toys/Rabbit");
  w.LeaveAndComeBack("/Room/Shelf");
  // Longer than a bob, so a press that had survived the leaving would have sounded by now.
  w.Seconds(0.6f);
  EXPECT_EQ(w.Plays("se_push"), 1);

  // Leaving cleared the counts, so this is the rabbit's first press again. With the frog once and
  // the duck twice, one rabbit and one duck are left to do.
  Press("Rabbit");
  Press("Frog");
  Press("Duck", 2);
  w.Tap("/Room/Shelf/Toys/Rabbit");
  w.Seconds(0.1f);
  // This would be the rabbit's third press, one too many, but it waits for the bob begun 0.1
  // seconds earlier.
  w.Tap("/Room/Shelf/Toys/Rabbit");
  w.Seconds(0.1f);
  // Completes the duck's three while the rabbit's bob still holds the extra press back, so the
  // puzzle is solved with the right counts. The order of the animals does not matter.
  w.Tap("/Room/Shelf/Toys/Duck");
  w.Seconds(0.6f);
  EXPECT_EQ(w.TakeJournal(), Lines{"poke"}) << "solved while the rabbit bobbed; its kept third press is no miss";
  // One press before leaving and six counted ones after it.
  EXPECT_EQ(w.Plays("se_push"), 7) << "the kept press made no sound either";
}

// ---- Crane

class GimmickCraneTest : public PuzzleTest {
 protected:
  GimmickCraneTest() : PuzzleTest("GimmickCrane") {}

  // The lever positions whose picture shows.
  std::string Lever() {
    std::string out;
    for (const std::string position : {"Neutral", "Up", "Down", "Left", "Right"}) {
      // Looks at the renderer, not at whether the object is active: a position can be tapped while
      // its picture is off. Each name is followed by a space, so a lever at rest reads "Neutral "
      // and two pictures at once would show as two names.
      if (w.Get<engine::SpriteRenderer>("/Room/Crane/" + position).enabled()) out += position + " ";
    }
    return out;
  }
  // Pushes and waits for the lever to come back.
  void Push(const std::string& position) {
    w.Tap("/Room/Crane/" + position);
    w.Seconds(0.4f);
  }
};

TEST_F(GimmickCraneTest, TheLeverShowsWhereItWasPushedThenGoesBackToNeutral) {
  EXPECT_EQ(Lever(), "Neutral ");
  w.Tap("/Room/Crane/Up");
  EXPECT_EQ(Lever(), "Up ");
  // The lever comes back between 0.25 and 0.35 seconds after the push; the two waits bracket that
  // moment.
  w.Seconds(0.25f);
  EXPECT_EQ(Lever(), "Up ");
  w.Seconds(0.1f);
  EXPECT_EQ(Lever(), "Neutral ");
  EXPECT_EQ(w.Plays("se_lever"), 1);
}

TEST_F(GimmickCraneTest, PushesWhileTheLeverIsOutAreIgnored) {
  w.Tap("/Room/Crane/Down");
  w.Tap("/Room/Crane/Up");
  EXPECT_EQ(Lever(), "Down ");
  EXPECT_EQ(w.Plays("se_lever"), 1);
  w.Seconds(0.4f);
  Push("Up");
  Push("Left");
  // Had the ignored push counted, the inputs would be down, up, up, left: a miss after three, then
  // a "poke" for the last three.
  EXPECT_EQ(w.TakeJournal(), Lines{"text=miss"}) << "down, up, left: the ignored up did not count";
}

TEST_F(GimmickCraneTest, TheLastInputsSolveOnceTheLeverIsBackAtNeutral) {
  Push("Down");
  Push("Up");
  Push("Up");
  // The fourth push makes the last three up, up, left, but the answer is only accepted when the
  // lever is back, so the journal is read before and after the wait.
  w.Tap("/Room/Crane/Left");
  EXPECT_EQ(w.TakeJournal(), Lines{"text=miss"}) << "down, up, up missed; the lever is still out";
  w.Seconds(0.4f);
  EXPECT_EQ(w.TakeJournal(), Lines{"poke"}) << "up, up, left: the first down dropped out";
}

TEST_F(GimmickCraneTest, EveryAnswersLengthOfPushesOffThePathIsAMiss) {
  Push("Down");
  Push("Up");
  EXPECT_TRUE(w.TakeJournal().empty());
  Push("Right");
  EXPECT_EQ(w.TakeJournal(), Lines{"text=miss"});
  Push("Up");
  Push("Up");
  EXPECT_TRUE(w.TakeJournal().empty()) << "a new try of three has begun";
  Push("Left");
  // This push is also the third of its try, so the solved check has to win over the miss.
  EXPECT_EQ(w.TakeJournal(), Lines{"poke"}) << "the answer ends a try without a miss";
}

TEST_F(GimmickCraneTest, LeavingTheRoomStartsANewTry) {
  Push("Down");
  Push("Down");
  // The crane's view is the room itself, so these tests name another place to go to.
  w.LeaveAndComeBack("/Room", "/Hall");
  w.Seconds(0.4f);
  Push("Down");
  Push("Down");
  // If the earlier two pushes still counted, the first push after coming back would have been a
  // third one and a miss.
  EXPECT_TRUE(w.TakeJournal().empty()) << "two pushes before leaving are forgotten";
  Push("Down");
  EXPECT_EQ(w.TakeJournal(), Lines{"text=miss"});
}

TEST_F(GimmickCraneTest, LeavingTheRoomForgetsTheInputsAndFreesTheLever) {
  Push("Up");
  // The lever is still out when the room is left, so leaving has to bring it back as well as drop
  // the inputs.
  w.Tap("/Room/Crane/Up");
  w.LeaveAndComeBack("/Room", "/Hall");
  EXPECT_EQ(Lever(), "Neutral ");
  w.Seconds(0.4f);
  // Were the two ups remembered, this would complete up, up, left and solve the crane.
  Push("Left");
  EXPECT_TRUE(w.TakeJournal().empty()) << "the two ups were forgotten";
  Push("Up");
  Push("Up");
  // The left is the first push of the new try, so the second up closes it as a miss. The two ups
  // stay among the last inputs, and the next left solves.
  EXPECT_EQ(w.TakeJournal(), Lines{"text=miss"}) << "left, up, up";
  Push("Left");
  EXPECT_EQ(w.TakeJournal(), Lines{"poke"});
}

TEST_F(GimmickCraneTest, TheSuccessSendsTheBoatAndItsArrivalReleasesThePiece) {
  Push("Up");
  Push("Up");
  Push("Left");
  ASSERT_EQ(w.TakeJournal(), Lines{"poke"});
  // The arrow stays hidden until the boat has arrived, so the room cannot be left by it during the
  // success.
  EXPECT_FALSE(w.Shown("/Room/Back"));

  w.Seconds(0.3f);
  EXPECT_TRUE(w.Get<engine::Animator>("/Room/Boat").IsInState("sail")) << "sent at the reveal";
  EXPECT_FALSE(w.Shown("/Room/Back")) << "hidden again at the reveal";
  EXPECT_FALSE(w.Get<engine::BoxCollider2D>("/Room/Boat/Piece").enabled());

  w.Seconds(1);
  EXPECT_TRUE(w.Get<engine::Animator>("/Room/Boat").IsInState("moored"));
  EXPECT_TRUE(w.Get<engine::BoxCollider2D>("/Room/Boat/Piece").enabled());
  EXPECT_TRUE(w.Shown("/Room/Back"));

  w.Tap("/Room/Crane/Down");
  EXPECT_EQ(Lever(), "Neutral ") << "a solved crane takes no pushes";
}

TEST_F(GimmickCraneTest, APushKeptDuringTheSolvingPushIsRefused) {
  SetReduceMotion(w, true);
  Push("Up");
  Push("Up");
  w.Tap("/Room/Crane/Left");
  // Kept while the solving push plays. If it were carried out afterwards, the last three would
  // become up, left, down and a fourth lever sound would play.
  w.Tap("/Room/Crane/Down");
  w.Seconds(0.4f);
  EXPECT_EQ(w.TakeJournal(), Lines{"poke"}) << "up, up, left stays the last input";
  EXPECT_EQ(Lever(), "Neutral ");
  EXPECT_EQ(w.Plays("se_lever"), 3);
}

// ---- Ring throws

class GimmickDolphinTest : public PuzzleTest {
 protected:
  GimmickDolphinTest() : PuzzleTest("GimmickDolphin") {}

  engine::Animator& Ring(int target) {
    return w.Get<engine::Animator>("/Room/Pool/Dolphin/Point" + std::to_string(target) + "/Ring");
  }
  // Throws and waits until the ring is gone; -1 throws into the water.
  void Throw(int target) {
    // Any negative number means the water; the others are the number at the end of a target's
    // name.
    w.Tap(target < 0 ? "/Room/Pool/Dolphin/Water" : "/Room/Pool/Dolphin/Col" + std::to_string(target));
    w.Seconds(0.6f);
  }
};

// One pool per case: each needs a fresh run.
TEST(GimmickDolphinRunTest, RunsOfFiveInOrderFireTheEventList) {
  // A run is targets 0 to 4 in that order. After 0, 2 the throws 1, 2, 3, 4 lead nowhere, as a run
  // has to begin at 0. In the last case the sixth throw is no hit although it lands on target 0,
  // so the second run begins at the seventh.
  struct Case {
    const char* name;
    std::vector<int> throws;
    size_t runs;
  } cases[] = {
      {"in order", {0, 1, 2, 3, 4}, 1},
      {"a miss breaks the run", {0, 2, 1, 2, 3, 4}, 0},
      {"a throw into the water breaks it too", {0, 1, -1, 2, 3, 4}, 0},
      {"a new run after a miss", {0, 1, 3, 0, 1, 2, 3, 4}, 1},
      {"after a run the next throw starts over", {0, 1, 2, 3, 4, 0, 0, 1, 2, 3, 4}, 2},
  };
  for (const Case& c : cases) {
    PuzzleWorld world("GimmickDolphin");
    for (int target : c.throws) {
      world.Tap(target < 0 ? "/Room/Pool/Dolphin/Water" : "/Room/Pool/Dolphin/Col" + std::to_string(target));
      world.Seconds(0.6f);
    }
    // Expects one "poke" for each finished run, so zero runs means an empty journal.
    EXPECT_EQ(world.TakeJournal(), Lines(c.runs, "poke")) << c.name;
    EXPECT_EQ(world.Complaints(), "") << c.name;
  }
}

TEST_F(GimmickDolphinTest, EachThrowTellsItsAnimationWhetherItHitAndWhetherItWasTheLast) {
  struct Expected {
    int target;
    bool hit;
    // A throw that completes the run sets only IsLastSuc, not IsSuc. The throw after it sets
    // neither, even on target 0, because it merely starts over. The values are read right after
    // the tap, while the ring is in flight.
    bool last;
  } throws[] = {{0, true, false}, {2, false, false}, {0, true, false}, {1, true, false},
                {2, true, false}, {3, true, false},  {4, false, true},  {0, false, false}};
  for (const Expected& e : throws) {
    w.Tap("/Room/Pool/Dolphin/Col" + std::to_string(e.target));
    EXPECT_TRUE(w.Shown("/Room/Pool/Dolphin/Point" + std::to_string(e.target) + "/Ring"));
    EXPECT_EQ(Ring(e.target).GetBool("IsSuc"), e.hit) << "target " << e.target;
    EXPECT_EQ(Ring(e.target).GetBool("IsLastSuc"), e.last) << "target " << e.target;
    w.Seconds(0.6f);
  }
  EXPECT_EQ(w.Plays("se_throw"), 8);
}

TEST_F(GimmickDolphinTest, WhileARingFliesTheBackArrowIsHiddenAndTapsAreIgnored) {
  w.Tap("/Room/Pool/Dolphin/Col0");
  EXPECT_FALSE(w.Shown("/Room/Pool/Back"));
  w.Tap("/Room/Pool/Dolphin/Col1");
  EXPECT_FALSE(w.Shown("/Room/Pool/Dolphin/Point1/Ring"));
  EXPECT_EQ(w.Plays("se_throw"), 1);

  w.Seconds(0.6f);
  EXPECT_FALSE(w.Shown("/Room/Pool/Dolphin/Point0/Ring")) << "the throw hid its ring";
  EXPECT_TRUE(w.Shown("/Room/Pool/Back")) << "and brought the back arrow back";
  // Target 0 has counted already. If the ignored tap had counted too, this throw at target 1 would
  // be a repeat and would break the run.
  for (int target = 1; target < 5; ++target) Throw(target);
  EXPECT_EQ(w.TakeJournal(), Lines{"poke"}) << "the ignored tap did not break the run";
}

TEST_F(GimmickDolphinTest, LeavingTheViewForgetsAKeptThrow) {
  SetReduceMotion(w, true);
  w.Tap("/Room/Pool/Dolphin/Col0");
  w.Seconds(0.2f);
  w.Tap("/Room/Pool/Dolphin/Col1");
  // The second throw is waiting for the first to end; leaving has to drop it along with the
  // flight.
  w.LeaveAndComeBack("/Room/Pool");
  w.Seconds(0.6f);
  EXPECT_EQ(w.Plays("se_throw"), 1);
}

TEST_F(GimmickDolphinTest, LeavingTheViewDuringAThrowEndsIt) {
  w.Tap("/Room/Pool/Dolphin/Col0");
  // Cuts the flight short, so the ring must be hidden and the arrow brought back here and not by
  // the animation's end.
  w.LeaveAndComeBack("/Room/Pool");
  EXPECT_FALSE(w.Shown("/Room/Pool/Dolphin/Point0/Ring"));
  EXPECT_TRUE(w.Shown("/Room/Pool/Back"));
  for (int target = 0; target < 5; ++target) Throw(target);
  EXPECT_EQ(w.TakeJournal(), Lines{"poke"}) << "the targets take throws again";
}

TEST_F(GimmickDolphinTest, LeavingTheViewBreaksTheRun) {
  Throw(0);
  Throw(1);
  w.LeaveAndComeBack("/Room/Pool");
  // Together with the two throws before leaving these would make 0 to 4, so an empty journal shows
  // that the run was broken.
  Throw(2);
  Throw(3);
  Throw(4);
  EXPECT_TRUE(w.TakeJournal().empty());
}

TEST_F(GimmickDolphinTest, TapsDuringAViewChangeAreIgnored) {
  // Change, unlike the InstantChange used elsewhere, takes time, so the pool is still there when
  // the tap comes.
  w.Get<BgChanger>("/BgChanger").Change(w.Object("/Room/Hall"));
  w.Tap("/Room/Pool/Dolphin/Col0");
  EXPECT_EQ(w.Plays("se_throw"), 0);
  EXPECT_FALSE(w.Shown("/Room/Pool/Dolphin/Point0/Ring"));
}

TEST_F(GimmickDolphinTest, TheHitSoundIsTheAnimationsToPlay) {
  // Called directly in place of the animation. The throw after it hits but leaves the count at 1,
  // so throwing alone does not play this sound.
  w.Get<GimmickDolphin>("/Room/Pool/Dolphin").PlaySucSE();
  EXPECT_EQ(w.Plays("se_throw_suc"), 1);
  Throw(0);
  EXPECT_EQ(w.Plays("se_throw_suc"), 1);
}

// ---- Early taps, with and without reduced motion

// In each puzzle a first tap, a second one 0.2 s later while the puzzle is still busy with
// the first, then taps that finish the answer only if the early one counted. Without
// reduced motion the early tap is lost; with it, it counts once the puzzle is free. One
// fresh world per case.
TEST(EarlyTapTest, WithReducedMotionATapWhileThePuzzleIsBusyCountsOnceItIsFree) {
  // The taps after the early one complete the answer only together with it: the rabbit needs its
  // second press, the crane its second up and the pool its target 1.
  struct Puzzle {
    const char* scene;
    std::string first;
    std::string early;
    std::vector<std::string> rest;  // 0.6 s apart
    const char* sound;              // played on each tap that counts
  } puzzles[] = {
      {"GimmickAnimal", "/Room/Shelf/Toys/Rabbit", "/Room/Shelf/Toys/Rabbit",
       {"/Room/Shelf/Toys/Frog", "/Room/Shelf/Toys/Duck", "/Room/Shelf/Toys/Duck", "/Room/Shelf/Toys/Duck"},
       "se_push"},
      {"GimmickCrane", "/Room/Crane/Up", "/Room/Crane/Up", {"/Room/Crane/Left"}, "se_lever"},
      {"GimmickDolphin", "/Room/Pool/Dolphin/Col0", "/Room/Pool/Dolphin/Col1",
       {"/Room/Pool/Dolphin/Col2", "/Room/Pool/Dolphin/Col3", "/Room/Pool/Dolphin/Col4"}, "se_throw"},
  };
  for (const Puzzle& p : puzzles) {
    for (const bool reduce_motion : {false, true}) {
      PuzzleWorld world(p.scene);
      SetReduceMotion(world, reduce_motion);
      world.Tap(p.first);
      world.Seconds(0.2f);
      world.Tap(p.early);
      EXPECT_EQ(world.Plays(p.sound), 1) << p.scene << ": the early tap waits, silent";
      // Lets the first tap's action finish and, with reduced motion, the kept one after it, so
      // that the puzzle is free when the rest begins.
      world.Seconds(1.2f);
      for (const std::string& tap : p.rest) {
        world.Tap(tap);
        world.Seconds(0.6f);
      }
      // Counts the first tap, the early one if it was kept, and the rest. For the crane that is 3
      // with reduced motion and 2 without.
      const int counted = static_cast<int>(p.rest.size()) + (reduce_motion ? 2 : 1);
      EXPECT_EQ(world.Plays(p.sound), counted) << p.scene << ", reduced motion " << reduce_motion;
      // Without reduced motion the crane has had only two pushes, one short of a full try, so
      // there is no miss line either.
      EXPECT_EQ(world.TakeJournal(), reduce_motion ? Lines{"poke"} : Lines{})
          << p.scene << ", reduced motion " << reduce_motion;
      EXPECT_EQ(world.Complaints(), "") << p.scene;
    }
  }
}

}  // namespace
