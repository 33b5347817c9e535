/*
 * Tests the success sequence shared by the room puzzles, through a small puzzle whose solved state
 * the test sets itself. Each frame moves the base class at most one step on, from CHECK through
 * WAIT and CHANGE_BG to END and then NONE, and the derived class only supplies the solved test and
 * the reveal. Frame lengths are chosen so that countdowns end on known frames, which lets the
 * tests count frames exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/type_builder.h"
#include "game/puzzles/gimmick_base.h"
#include "game/room/bg_changer.h"
#include "tests/game/puzzles/puzzle_world.h"

// A puzzle solved while m_Solved is set; counts its reveals.
class ProbeGimmick : public GimmickBase {
 public:
  static const engine::ComponentType& StaticType();

  bool m_Solved = false;
  // Counts the reveals and does not just note one, so a sequence that ran twice would be noticed.
  int exec_count = 0;

  // Opens up protected members of the base class, which the tests could not reach otherwise.
  bool changing_view() const { return IsChangeBg(); }
  void set_wait_time(float seconds) { m_WaitTime = seconds; }

 protected:
  bool IsSuc() const override { return m_Solved; }
  void ExecSuc() override { ++exec_count; }
};

// Builds on the base type and adds m_Solved as a field. The reveal counter is no field, since only
// the tests read it.
WL_REGISTER_COMPONENT(ProbeGimmick, [](auto& t) {
  t.Inherit(GimmickBase::StaticType());
  t.Field("m_Solved", &ProbeGimmick::m_Solved);
});

namespace {

using puzzle_testing::PuzzleWorld;
using Step = GimmickBase::eSTEP_LIST;
using Lines = std::vector<std::string>;

void EnterDesk(PuzzleWorld& world) {
  world.Get<BgChanger>("/BgChanger").InstantChange(world.Object("/Room/Desk"));
}

class GimmickBaseTest : public ::testing::Test {
 protected:
  // Frames of this length make countdowns end on predictable frames.
  static constexpr float kDt = 0.25f;

  // Passes the length explicitly to the engine, so these tests do not depend on the world's usual
  // frame time.
  void Frames(int count) { w.t.Frames(count, kDt); }
  // The puzzle's view is entered; its first frame is the next one.
  void Enter() { EnterDesk(w); }
  // Whether the reveal has run.
  bool Revealed() { return probe.exec_count > 0; }

  // Must stay ahead of the probe, which is looked up in this world while the members are
  // initialised.
  PuzzleWorld w{"PuzzleBase"};
  ProbeGimmick& probe = w.Get<ProbeGimmick>("/Room/Desk/Puzzle");
};

TEST_F(GimmickBaseTest, RunsTheSuccessSequenceStepByStep) {
  EXPECT_EQ(probe.step(), Step::NONE);
  Enter();
  Frames(2);
  EXPECT_EQ(probe.step(), Step::CHECK);
  EXPECT_TRUE(w.TakeJournal().empty());

  probe.m_Solved = true;
  Frames(1);
  EXPECT_EQ(probe.step(), Step::WAIT);
  EXPECT_EQ(w.TakeJournal(), Lines{"text=solved"});
  EXPECT_EQ(w.Plays("se_success"), 1);
  EXPECT_FALSE(w.Shown("/Room/Desk/BackArrow"));
  EXPECT_TRUE(w.Shown("/Room/Desk/DrawerClosed")) << "the reveal waits";

  // 0.5 s of wait: 0.25, 0, then below 0 on the third frame.
  Frames(3);
  EXPECT_EQ(probe.step(), Step::CHANGE_BG);
  EXPECT_FALSE(Revealed());

  // The reveal has a frame of its own after the wait, and its effects on sound, arrow and drawer
  // all appear in that same frame.
  Frames(1);
  EXPECT_EQ(probe.step(), Step::END);
  EXPECT_EQ(probe.exec_count, 1);
  EXPECT_EQ(w.Plays("se_change"), 1);
  EXPECT_TRUE(w.Shown("/Room/Desk/BackArrow"));
  EXPECT_FALSE(w.Shown("/Room/Desk/DrawerClosed"));
  EXPECT_TRUE(w.Shown("/Room/Desk/DrawerOpen"));

  Frames(1);
  EXPECT_EQ(probe.step(), Step::NONE);
}

TEST_F(GimmickBaseTest, AppliesTheListsHeldOffThenErasedThenShown) {
  probe.m_Solved = true;
  Enter();
  // Solved before its first frame, the puzzle needs one frame for the success, three for the wait
  // and one for the reveal; the sixth is spare.
  Frames(6);
  ASSERT_TRUE(Revealed());
  EXPECT_TRUE(w.Shown("/Room/Desk/Both")) << "erased, then shown";
  EXPECT_FALSE(w.Shown("/Room/Desk/Blocked")) << "held off, back, then erased";
  // The list is switched on again without regard to the earlier state, so an object that was
  // hidden before the success ends up visible.
  EXPECT_TRUE(w.Shown("/Room/Desk/Idle")) << "held off although hidden before";
}

TEST_F(GimmickBaseTest, SkipsListEntriesThatNoLongerExist) {
  // One object from the list to be shown and one from the list held off are destroyed. The
  // remaining entries must still be handled, so the closed drawer has to disappear.
  w.t.engine().scenes().Destroy(w.Object("/Room/Desk/DrawerOpen"));
  w.t.engine().scenes().Destroy(w.Object("/Room/Desk/BackArrow"));
  Enter();
  Frames(1);
  probe.m_Solved = true;
  Frames(6);
  EXPECT_TRUE(Revealed());
  EXPECT_FALSE(w.Shown("/Room/Desk/DrawerClosed"));
  EXPECT_EQ(w.Errors(), "");
}

// One engine at a time: each case has its own world.
TEST(GimmickBaseTimingTest, RevealComesOnTheFrameAfterTheWaitRunsOut) {
  struct Case {
    float wait;
    float dt;
    int frames;  // after the success frame, up to and including the reveal
  };
  // The wait ends only when the remainder is below zero, and the reveal follows one frame later.
  // From 0.3 with 0.25 a frame it is 0.05, then -0.2, then the reveal: three frames. With 1 and
  // 1/64, 64 frames reach exactly zero, the 65th passes it and the 66th reveals.
  for (const Case& c : {Case{0.5f, 0.25f, 4}, Case{0.3f, 0.25f, 3}, Case{0, 0.25f, 2}, Case{1, 1.0f / 64, 66}}) {
    SCOPED_TRACE("wait " + std::to_string(c.wait) + " dt " + std::to_string(c.dt));
    PuzzleWorld world("PuzzleBase");
    auto& puzzle = world.Get<ProbeGimmick>("/Room/Desk/Puzzle");
    puzzle.set_wait_time(c.wait);
    puzzle.m_Solved = true;
    EnterDesk(world);
    world.t.Frames(1, c.dt);
    EXPECT_EQ(puzzle.step(), Step::WAIT) << "solved on its first frame";
    // Stops one frame short, so a reveal that came too early fails here and one that came too late
    // fails after the next frame.
    world.t.Frames(c.frames - 1, c.dt);
    EXPECT_EQ(puzzle.exec_count, 0);
    world.t.Frames(1, c.dt);
    EXPECT_EQ(puzzle.exec_count, 1);
  }
}

TEST_F(GimmickBaseTest, WaitIsFrozenWhileInactiveOrTimeIsStopped) {
  probe.m_Solved = true;
  Enter();
  // The first frame detects the success and the second takes the wait from 0.5 to 0.25.
  Frames(2);
  ASSERT_EQ(probe.step(), Step::WAIT);

  w.Object("/Room/Desk")->SetActive(false);
  Frames(10);
  w.Object("/Room/Desk")->SetActive(true);
  // Frames still run at time scale zero but no game time passes, so the remainder is not reduced.
  // The scale is set back before the countdown is checked.
  w.t.engine().time().set_time_scale(0);
  Frames(10);
  w.t.engine().time().set_time_scale(1);
  EXPECT_EQ(probe.step(), Step::WAIT);
  EXPECT_FALSE(Revealed());

  // One of the four frames to the reveal had passed.
  Frames(2);
  EXPECT_FALSE(Revealed());
  Frames(1);
  EXPECT_TRUE(Revealed());
}

TEST_F(GimmickBaseTest, NeverRunsTwice) {
  probe.m_Solved = true;
  Enter();
  Frames(8);
  ASSERT_EQ(probe.step(), Step::NONE);
  // Discards the entry of the first success, so that anything found at the end would come from a
  // second run.
  w.TakeJournal();

  // Turns the solved state off and on again, because a puzzle that looked for a fresh change would
  // start over at this point.
  probe.m_Solved = false;
  Frames(2);
  probe.m_Solved = true;
  Frames(8);
  EXPECT_EQ(probe.exec_count, 1);
  EXPECT_TRUE(w.TakeJournal().empty());
  EXPECT_EQ(w.Plays("se_success"), 1);
}

TEST_F(GimmickBaseTest, KnowsWhenTheViewIsChanging) {
  Enter();
  Frames(1);
  EXPECT_FALSE(probe.changing_view());
  w.Get<BgChanger>("/BgChanger").Change(w.Object("/Room/Door"));
  // True at once, before any frame of the change has run, so input can be refused from the very
  // moment it begins.
  EXPECT_TRUE(probe.changing_view());
  // Eight frames of 0.25 s make two seconds, long enough for the change to finish.
  Frames(8);
  EXPECT_FALSE(probe.changing_view());
}

}  // namespace
