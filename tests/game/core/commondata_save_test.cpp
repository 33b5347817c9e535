/*
 * Checks what CommonData reads from the preferences, how clearing stages changes it, and what
 * reaches the save file. Stored values are put into the engine's preferences first, then Start
 * loads the scene and with it the progress. After that the tests act on the object in memory and
 * compare it with a fresh reading of prefs.txt. Memory and file are looked at separately because
 * they may differ: loading writes nothing, and erasing the save leaves the running game's progress
 * alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/prefs/preferences.h"
#include "game/core/commondata.h"
#include "tests/game/core/common_scene.h"
#include "tests/support/test_engine.h"

using State = CommonData::eWINDOW_STATE_LIST;
using testing_support::TestEngine;

namespace {

// Loading is left to Start and not done in SetUp, because a test that needs stored progress must
// write it before CommonData reads it.
class CommonDataSaveTest : public ::testing::Test {
 protected:
  void Start() {
    data = core_testing::LoadCommonScene(t);
    ASSERT_NE(data, nullptr);
  }
  // What the save file on disk holds now.
  engine::Preferences SavedFile() const { return engine::Preferences(t.dir() / "prefs.txt", engine::Log::Global()); }
  // Stage numbers count from 1 but the result from 0: Windows()[0] is stage 1.
  std::vector<State> Windows() const {
    std::vector<State> out;
    for (int n = 1; n <= 6; ++n) out.push_back(data->GetWindowState(n));
    return out;
  }

  TestEngine t;
  CommonData* data = nullptr;
};

TEST_F(CommonDataSaveTest, FirstStartOpensStageOneOnlyWithDefaultVolumes) {
  Start();
  EXPECT_EQ(Windows(), (std::vector<State>{State::OPEN, State::CLOSE, State::CLOSE, State::CLOSE, State::CLOSE,
                                           State::CLOSE}));
  for (int n = 1; n <= 6; ++n) EXPECT_FALSE(data->IsOmakeStageClear(n)) << n;
  EXPECT_FALSE(data->IsEndingFlag());
  EXPECT_FALSE(data->is_tutorial_end());
  EXPECT_FALSE(data->m_IsUpdate);
  EXPECT_FLOAT_EQ(data->bgm_vol(), 0.7f);
  EXPECT_FLOAT_EQ(data->se_vol(), 0.8f);
  EXPECT_FALSE(data->is_large_text());
  EXPECT_FALSE(data->is_reduce_motion());
  // -1 means that there is no item to reveal; 0 is already the reward of stage 1.
  EXPECT_EQ(data->get_item_no(), -1);
  EXPECT_EQ(data->now_scene(), CommonData::eSCENE_LIST::HOME);
  EXPECT_EQ(data->pre_scene(), CommonData::eSCENE_LIST::HOME);
  EXPECT_FALSE(SavedFile().HasKey("Stage01")) << "loading writes nothing";
}

// The stored numbers are 0 for closed, 1 for open and 2 for cleared. Stages 4 and 5 have no key
// and come out closed, and bonus stage 1, also without a key, counts as not cleared.
TEST_F(CommonDataSaveTest, LoadTakesEveryKeyAsStored) {
  auto& prefs = t.engine().prefs();
  prefs.SetInt("Stage01", 2);
  prefs.SetInt("Stage02", 2);
  prefs.SetInt("Stage03", 1);
  prefs.SetInt("Stage06", 0);
  prefs.SetInt("Omake02", 1);
  prefs.SetInt("Omake05", 1);
  prefs.SetInt("Ending", 1);
  prefs.SetFloat("BGMVol", 0.25f);
  prefs.SetFloat("SEVol", 0.5f);
  prefs.SetInt("Tutorial", 1);
  prefs.SetInt("UpdateInfo", 1);
  Start();
  EXPECT_EQ(Windows(), (std::vector<State>{State::CLEAR, State::CLEAR, State::OPEN, State::CLOSE, State::CLOSE,
                                           State::CLOSE}));
  EXPECT_EQ((std::vector<bool>{data->IsOmakeStageClear(1), data->IsOmakeStageClear(2), data->IsOmakeStageClear(5)}),
            (std::vector<bool>{false, true, true}));
  EXPECT_TRUE(data->IsEndingFlag());
  EXPECT_TRUE(data->is_tutorial_end());
  EXPECT_TRUE(data->m_IsUpdate);
  EXPECT_FLOAT_EQ(data->bgm_vol(), 0.25f);
  EXPECT_FLOAT_EQ(data->se_vol(), 0.5f);
}

// A number beyond either end is drawn to the nearer end: -5 becomes closed, 7 becomes cleared, a
// volume of 3.5 becomes 1 and one of -1 becomes 0. Stage 1 has a higher lower end, so its 0
// becomes open; otherwise a player would have no stage to begin with.
TEST_F(CommonDataSaveTest, ValuesOutsideTheirRangeAreReportedAndTheNearestSensibleOneIsUsed) {
  auto& prefs = t.engine().prefs();
  prefs.SetInt("Stage01", 0);   // stage 1 is never below open
  prefs.SetInt("Stage02", -5);
  prefs.SetInt("Stage03", 7);
  prefs.SetInt("Omake04", 5);
  prefs.SetFloat("BGMVol", 3.5f);
  prefs.SetFloat("SEVol", -1);
  Start();
  EXPECT_EQ(Windows(), (std::vector<State>{State::OPEN, State::CLOSE, State::CLEAR, State::CLOSE, State::CLOSE,
                                           State::CLOSE}));
  EXPECT_TRUE(data->IsOmakeStageClear(4));
  EXPECT_FLOAT_EQ(data->bgm_vol(), 1.0f);
  EXPECT_FLOAT_EQ(data->se_vol(), 0.0f);
  auto warnings = t.LogLines(engine::LogLevel::Warning);
  // Whole-number keys must be reported together with the value found; for the volumes only the key
  // is looked for, which leaves the format of the fraction open.
  for (const char* key : {"Stage01 = 0", "Stage02 = -5", "Stage03 = 7", "Omake04 = 5", "BGMVol", "SEVol"}) {
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                            [&](const std::string& w) { return w.find(key) != std::string::npos; }))
        << key;
  }
}

TEST_F(CommonDataSaveTest, ClearingStageOneOnAFirstStartRevealsItsRewardOpensStageTwoAndSaves) {
  Start();
  data->ClearStage(1);
  // The reward number is the stage number less one, so stage 1 gives 0.
  EXPECT_EQ(data->get_item_no(), 0);
  EXPECT_EQ(data->GetWindowState(1), State::CLEAR);
  EXPECT_EQ(data->GetWindowState(2), State::OPEN);
  engine::Preferences saved = SavedFile();
  // The default of -1 is a number the game does not store here, so a missing key cannot pass for a
  // stored 0. That matters for Stage03, Omake01 and Ending: one clear also writes the values that
  // did not change.
  EXPECT_EQ(saved.GetInt("Stage01", -1), 2);
  EXPECT_EQ(saved.GetInt("Stage02", -1), 1);
  EXPECT_EQ(saved.GetInt("Stage03", -1), 0);
  EXPECT_EQ(saved.GetInt("Omake01", -1), 0);
  EXPECT_EQ(saved.GetInt("Ending", -1), 0);
  EXPECT_FLOAT_EQ(saved.GetFloat("BGMVol", -1), 0.7f);
  EXPECT_FLOAT_EQ(saved.GetFloat("SEVol", -1), 0.8f);
  EXPECT_EQ(saved.GetInt("UpdateInfo", -1), 0);
}

TEST_F(CommonDataSaveTest, RepeatedClearRevealsNothingAndLeavesTheNextStageAlone) {
  auto& prefs = t.engine().prefs();
  prefs.SetInt("Stage01", 2);
  prefs.SetInt("Stage02", 2);
  Start();
  data->ClearStage(1);
  // Stage 1 was already cleared when loaded, so there is no new reward and the number stays at -1.
  EXPECT_EQ(data->get_item_no(), -1);
  EXPECT_EQ(data->GetWindowState(2), State::CLEAR) << "a cleared stage is never opened again";
}

TEST_F(CommonDataSaveTest, ClearingALockedStageRevealsNothingButStillOpensTheNext) {
  Start();
  // On a first start stage 3 is closed. A reward needs a stage that was open before the clear, but
  // marking it cleared and opening stage 4 do not depend on that.
  data->ClearStage(3);
  EXPECT_EQ(data->get_item_no(), -1);
  EXPECT_EQ(data->GetWindowState(3), State::CLEAR);
  EXPECT_EQ(data->GetWindowState(4), State::OPEN);
}

TEST_F(CommonDataSaveTest, LastStageOpensNothingFurther) {
  // Stage 6 has to be open beforehand, otherwise the clear would give no reward.
  t.engine().prefs().SetInt("Stage06", 1);
  Start();
  data->ClearStage(6);
  EXPECT_EQ(data->get_item_no(), 5);
  EXPECT_EQ(data->GetWindowState(6), State::CLEAR);
  // Asking for a stage past the last one is allowed and answers closed.
  EXPECT_EQ(data->GetWindowState(7), State::CLOSE);
}

TEST_F(CommonDataSaveTest, StageNumbersOutsideOneToSixChangeAndWriteNothing) {
  Start();
  // 0 and 7 are the nearest numbers on either side of the valid range, and -1 covers negative
  // ones. The missing Stage01 key afterwards shows that not even a save took place.
  for (int stage : {0, 7, -1}) {
    SCOPED_TRACE(stage);
    data->ClearStage(stage);
    data->ClearOmakeStage(stage);
    EXPECT_EQ(data->GetWindowState(stage), State::CLOSE);
    EXPECT_FALSE(data->IsOmakeStageClear(stage));
    EXPECT_EQ(data->get_item_no(), -1);
  }
  EXPECT_EQ(Windows()[0], State::OPEN);
  EXPECT_FALSE(SavedFile().HasKey("Stage01"));
}

TEST_F(CommonDataSaveTest, BonusClearRevealsItsRewardOnlyTheFirstTime) {
  Start();
  data->ClearOmakeStage(3);
  // Bonus rewards are numbered after the six of the main stages: 6 + 3 - 1 = 8.
  EXPECT_EQ(data->get_item_no(), 8);
  EXPECT_TRUE(data->IsOmakeStageClear(3));
  EXPECT_EQ(SavedFile().GetInt("Omake03", -1), 1);
  data->ClearOmakeStage(3);
  // The second clear also resets the number, so the reward from the first is not shown again.
  EXPECT_EQ(data->get_item_no(), -1);
}

TEST_F(CommonDataSaveTest, AllClearNeedsEveryStageCleared) {
  // Five stages cleared and the sixth merely open is the closest state that must still count as
  // unfinished.
  for (int n = 1; n <= 5; ++n) t.engine().prefs().SetInt("Stage0" + std::to_string(n), 2);
  t.engine().prefs().SetInt("Stage06", 1);
  Start();
  EXPECT_FALSE(data->IsAllClear()) << "stage 6 open";
  data->ClearStage(6);
  EXPECT_TRUE(data->IsAllClear());
}

TEST_F(CommonDataSaveTest, BonusAllClearNeedsEveryBonusStage) {
  Start();
  for (int n = 1; n <= 5; ++n) data->ClearOmakeStage(n);
  EXPECT_FALSE(data->IsOmakeAllClear());
  data->ClearOmakeStage(6);
  EXPECT_TRUE(data->IsOmakeAllClear());
}

TEST_F(CommonDataSaveTest, SaveNeverWritesTheTutorialKey) {
  Start();
  data->set_is_tutorial_end(true);
  data->Save();
  // This key proves that Save did write, so the missing Tutorial key below is not just the result
  // of an empty file.
  EXPECT_TRUE(SavedFile().HasKey("Stage01"));
  EXPECT_FALSE(SavedFile().HasKey("Tutorial"));
}

TEST_F(CommonDataSaveTest, TutorialEndWritesOnlyItsKeyWhichSurvivesLaterSaves) {
  Start();
  data->SaveTutorialEnd();
  EXPECT_TRUE(data->is_tutorial_end());
  EXPECT_EQ(SavedFile().GetInt("Tutorial", -1), 1);
  EXPECT_FALSE(SavedFile().HasKey("Stage01")) << "nothing else is written";
  // Memory now says false while the file says 1. If Save wrote this flag, the stored 1 would be
  // lost.
  data->set_is_tutorial_end(false);
  data->Save();
  EXPECT_EQ(SavedFile().GetInt("Tutorial", -1), 1);
}

TEST_F(CommonDataSaveTest, VolumesNoticeAndEndingAreSavedWithTheProgress) {
  Start();
  data->set_bgm_vol(0.3f);
  data->set_se_vol(0.1f);
  data->m_IsUpdate = true;
  // There is no call to Save here: setting the ending flag saves by itself and takes the volumes
  // and the notice set just before along with it.
  data->SetEndingFlag();
  EXPECT_TRUE(data->IsEndingFlag());
  engine::Preferences saved = SavedFile();
  EXPECT_EQ(saved.GetInt("Ending", -1), 1);
  EXPECT_FLOAT_EQ(saved.GetFloat("BGMVol", -1), 0.3f);
  EXPECT_FLOAT_EQ(saved.GetFloat("SEVol", -1), 0.1f);
  EXPECT_EQ(saved.GetInt("UpdateInfo", -1), 1);
}

TEST_F(CommonDataSaveTest, SaveInitErasesTheFileButTheGameKeepsItsProgressUntilTheNextSave) {
  Start();
  data->ClearStage(1);
  data->SaveTutorialEnd();
  // Erases the stored keys only. The stage and tutorial flags in memory stay, so the next Save
  // puts the cleared stage back into the file as 2.
  data->SaveInit();
  EXPECT_FALSE(SavedFile().HasKey("Stage01"));
  EXPECT_FALSE(SavedFile().HasKey("Tutorial"));
  EXPECT_EQ(data->GetWindowState(1), State::CLEAR);
  EXPECT_TRUE(data->is_tutorial_end());
  data->Save();
  EXPECT_EQ(SavedFile().GetInt("Stage01", -1), 2);
}

TEST_F(CommonDataSaveTest, EaseOfPlaySettingsAreSavedBesideTheVolumesAndLoadedBack) {
  Start();
  data->set_large_text(true);
  data->set_reduce_motion(true);
  data->Save();
  engine::Preferences saved = SavedFile();
  EXPECT_EQ(saved.GetInt("LargeText", -1), 1);
  EXPECT_EQ(saved.GetInt("ReduceMotion", -1), 1);
  EXPECT_FLOAT_EQ(saved.GetFloat("BGMVol", -1), 0.7f);
  // Switched off in memory only, so the true seen after Load must have come from the stored
  // settings.
  data->set_large_text(false);
  data->Load();
  EXPECT_TRUE(data->is_large_text());
  EXPECT_TRUE(data->is_reduce_motion());
}

}  // namespace
