/*
 * Checks how HintManager tracks reached checkpoints and the hints opened for the current one. A
 * number given to Check marks a checkpoint at once, while a text such as "5_2_0" reports part 0 of
 * the 2 parts of checkpoint 5, which is reached when its parts are all in. The current checkpoint
 * is the lowest one, from 1, not yet reached. SetState stores its state together with that
 * checkpoint, so the state lapses when the current checkpoint moves on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/hints/hint_manager.h"
#include "tests/support/recorder.h"
#include "tests/support/test_engine.h"

using HintState = HintManager::eHINTSTATE_LIST;
using testing_support::TestEngine;

namespace {

class HintManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.WriteAsset("Scenes/Stage.yaml", "objects: [{name: Hints, components: [{type: HintManager}]}]\n");
    ASSERT_TRUE(t.Load("Stage"));
    // The scene owns the component; this pointer serves as long as the scene loaded here stays,
    // which is why a test loading another scene looks up its own manager.
    hints = t.engine().scenes().FindPath("/Hints")->GetComponent<HintManager>();
  }
  void Report(const std::vector<std::string>& parts) {
    for (const std::string& part : parts) hints->Check(part);
  }
  TestEngine t;
  HintManager* hints = nullptr;
};

TEST_F(HintManagerTest, CurrentCheckpointIsTheLowestNotReached) {
  EXPECT_EQ(hints->GetNowCheckPoint(), 1);
  hints->Check(2);
  EXPECT_EQ(hints->GetNowCheckPoint(), 1) << "only 2 reached";
  hints->Check(3);
  EXPECT_EQ(hints->GetNowCheckPoint(), 1);
  // Reaching 1 closes the gap below 2 and 3, so the current checkpoint jumps from 1 straight to 4.
  hints->Check(1);
  EXPECT_EQ(hints->GetNowCheckPoint(), 4);
}

TEST_F(HintManagerTest, ACheckpointIsRecordedOnce) {
  hints->Check(5);
  hints->Check(5);
  EXPECT_EQ(hints->now_check_point_list(), (std::vector<int32_t>{5}));
}

struct PartCase {
  const char* name;
  std::vector<std::string> reports;
  // Holds one entry per report, at the same index, telling whether checkpoint 5 is on the reached
  // list after it.
  std::vector<bool> reached_after_each;
};

class PartReportTest : public HintManagerTest, public ::testing::WithParamInterface<PartCase> {};

TEST_P(PartReportTest, CheckpointFiveIsReachedByTheReportCompletingItsGroup) {
  const PartCase& c = GetParam();
  for (size_t i = 0; i < c.reports.size(); ++i) {
    hints->Check(c.reports[i]);
    const auto& reached = hints->now_check_point_list();
    EXPECT_EQ(std::find(reached.begin(), reached.end(), 5) != reached.end(), c.reached_after_each[i])
        << "after " << c.reports[i];
  }
}

// Parts are compared as text: "5_1_00" is not the "5_1_0" that a count of 1 asks for. A count of
// zero or less asks for no part, so the first report is enough. In ThreeParts the first two
// reports leave part 1 missing, the third completes the group, and the repeated fourth changes
// nothing. Texts without exactly three pieces have no effect.
INSTANTIATE_TEST_SUITE_P(
    Reports, PartReportTest,
    ::testing::Values(PartCase{"InAnyOrder", {"5_2_1", "5_2_0"}, {false, true}},
                      PartCase{"SamePartTwice", {"5_2_0", "5_2_0"}, {false, false}},
                      PartCase{"CountZero", {"5_0_0"}, {true}},
                      PartCase{"NegativeCount", {"5_-1_0"}, {true}},
                      PartCase{"PlainNumber", {"5"}, {false}},
                      PartCase{"TwoPieces", {"5_1"}, {false}},
                      PartCase{"FourPieces", {"5_1_0_0"}, {false}},
                      PartCase{"LeadingZeroPartNeverMatches", {"5_1_00"}, {false}},
                      PartCase{"ThreeParts", {"5_3_2", "5_3_0", "5_3_1", "5_3_1"}, {false, false, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintManagerTest, PartReportsAreKeptInArrivalOrderWithDuplicates) {
  // The plain "5" is not a part report and so is not stored, while the repeated part is; repeats
  // do no harm because a group needs each of its parts, not a number of reports.
  Report({"5_2_0", "5_2_0", "5", "6_1_0"});
  EXPECT_EQ(hints->multi_check_point_list(), (std::vector<std::string>{"5_2_0", "5_2_0", "6_1_0"}));
}

TEST_F(HintManagerTest, PartReportWithoutWholeNumbersIsIgnoredWithAWarning) {
  // The first has no number for the checkpoint, the second none for the count. Each gives its own
  // warning and enters neither list.
  Report({"x_2_0", "5_y_0"});
  EXPECT_TRUE(hints->multi_check_point_list().empty());
  EXPECT_TRUE(hints->now_check_point_list().empty());
  const auto warnings = t.LogLines(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("'x_2_0'"), std::string::npos) << warnings[0];
}

TEST_F(HintManagerTest, RevealedHintsAreForgottenOnceTheCheckpointMovesOn) {
  EXPECT_EQ(hints->GetState(), HintState::NONE) << "a fresh tracker";
  hints->Check(1);
  // With 1 reached the current checkpoint is 2, and SetState notes that 2 beside the state.
  hints->SetState(HintState::HINT1_OPEN);
  EXPECT_EQ(hints->open_check_point(), 2);
  EXPECT_EQ(hints->GetState(), HintState::HINT1_OPEN);
  hints->SetState(HintState::HINT2_OPEN);
  EXPECT_EQ(hints->GetState(), HintState::HINT2_OPEN);
  // Now 3 is current while the state belongs to 2, so GetState answers NONE.
  hints->Check(2);
  EXPECT_EQ(hints->GetState(), HintState::NONE);
  hints->set_open_check_point(2);
  EXPECT_EQ(hints->GetState(), HintState::NONE) << "forgotten, not just hidden";
}

// The type of the argument in the scene picks the form of Check: the number 1 marks checkpoint 1,
// and the quoted texts are part reports that together complete checkpoint 2. The calls run in list
// order, so SetState comes when 3 is current and turns its number 1 into HINT1_OPEN.
TEST_F(HintManagerTest, ScenesBindBothFormsAsCheck) {
  t.WriteAsset("Scenes/Events.yaml", R"(
objects:
  - name: Hints
    components:
      - type: HintManager
  - name: Door
    components:
      - type: Recorder
        m_Events:
          - {call: "/Hints#HintManager.Check", arg: 1}
          - {call: "/Hints#HintManager.Check", arg: "2_2_1"}
          - {call: "/Hints#HintManager.Check", arg: "2_2_0"}
          - {call: "/Hints#HintManager.SetState", arg: 1}
)");
  ASSERT_TRUE(t.Load("Events"));
  auto* manager = t.engine().scenes().FindPath("/Hints")->GetComponent<HintManager>();
  t.engine().scenes().FindPath("/Door")->GetComponent<Recorder>()->m_Events.Invoke();
  EXPECT_EQ(manager->now_check_point_list(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(manager->multi_check_point_list(), (std::vector<std::string>{"2_2_1", "2_2_0"}));
  EXPECT_EQ(manager->open_check_point(), 3);
  EXPECT_EQ(manager->GetState(), HintState::HINT1_OPEN);
}

}  // namespace
