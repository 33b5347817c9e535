/*
 * Plays the sequence that leads from a cleared stage to its story: the music fades, an effect
 * sounds, the screen turns white and the story scene loads, with the clear recorded and saved on
 * the way. Switching a Clear object on starts it, so a test changes the component's fields before
 * that. Progress is measured in frames from the switch, at 60 to the second, and compared with the
 * default times.
 */
#include "game/screens/goto_clear_story.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/game/screens/screen_world.h"

using screens_testing::Scene;
using screens_testing::ScreenWorld;
using Window = CommonData::eWINDOW_STATE_LIST;

namespace {

// Stage 3 entered from the home screen, its fade-in over.
CommonData* EnterStageThree(ScreenWorld& w) {
  // The common data outlives the change of scene, so a test may go on reading it after the story
  // has loaded.
  CommonData* data = w.Boot();
  w.Enter(Scene::STAGE03);
  w.Seconds(1.5f);
  return data;
}

// A row checks one saved key, so a clear that touches two keys takes two rows.
struct ClearCase {
  const char* name;
  const char* content;  // shown by the popup's choice
  const char* clear_object;
  const char* story;
  const char* saved_key;
  int saved_value;
  friend void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }
};

class StageClearTest : public ::testing::TestWithParam<ClearCase> {};

TEST_P(StageClearTest, RecordsTheClearSavesItAndLoadsTheStory) {
  const ClearCase c = GetParam();
  ScreenWorld w;
  CommonData* data = EnterStageThree(w);
  ASSERT_NE(data, nullptr);
  // The parent comes first: under an inactive parent the Clear object would not become active in
  // the hierarchy and the sequence would not start.
  w.Object(c.content)->SetActive(true);
  w.Object(c.clear_object)->SetActive(true);
  EXPECT_LT(w.FramesUntil([&] { return w.SceneName() == c.story; }), 200);
  // The default of -1 tells a key that was not saved from a saved 0, which the last case expects.
  EXPECT_EQ(w.Saved().GetInt(c.saved_key, -1), c.saved_value);
  EXPECT_EQ(data->pre_scene(), Scene::STAGE03);
}

// Clearing stage 3 saves 2 under its own key and 1 under the next stage's. A bonus clear saves 1
// under its bonus key and leaves Stage03 at 0.
INSTANTIATE_TEST_SUITE_P(
    StageThree, StageClearTest,
    ::testing::Values(
        ClearCase{"stage", "/Room/Normal", "/Room/Normal/Clear", "ClearStory03", "Stage03", 2},
        ClearCase{"stage opens the next", "/Room/Normal", "/Room/Normal/Clear", "ClearStory03", "Stage04", 1},
        ClearCase{"bonus stage", "/Room/Bonus", "/Room/Bonus/Clear", "OmakeStory03", "Omake03", 1},
        ClearCase{"bonus stage leaves the stage", "/Room/Bonus", "/Room/Bonus/Clear", "OmakeStory03", "Stage03", 0}));

TEST(GotoClearStoryTest, DefaultTimesFadeTheMusicPlayTheEffectFadeToWhiteThenLeave) {
  ScreenWorld w;
  EnterStageThree(w);
  ASSERT_EQ(w.Music(), "bgm_stage");
  ASSERT_TRUE(w.IsOptionButtonShown());
  w.Object("/Room/Normal/Clear")->SetActive(true);

  w.t.Frames(1);
  EXPECT_FALSE(w.IsOptionButtonShown()) << "from the sequence's first frame";
  int frame = 1;
  // Each keeps the first frame in which its condition held. 0 can mean "not yet" because the
  // loop's first frame is number 2.
  int silent = 0, effect = 0, fading = 0, story = 0;
  while (frame < 300 && !story) {
    w.t.Frames(1);
    ++frame;
    if (!silent && w.Music().empty() && w.Ambient().empty()) silent = frame;
    if (!effect && w.PlayingSE("se_clear")) effect = frame;
    if (!fading && w.Fade()->GetState() != FadeBoard::eSTEP_LIST::NONE) fading = frame;
    if (w.SceneName() == "ClearStory03") story = frame;
    // In the frame that brings the story the button already belongs to the next scene, so it is
    // left unchecked.
    if (!story) {
      EXPECT_FALSE(w.IsOptionButtonShown()) << "frame " << frame;
    }
  }
  // A wait ends in the first frame its countdown is below 0: 0.75 s is 46 frames after
  // the frame that sets it.
  EXPECT_NEAR(silent, 31, 2) << "both music channels fade over 0.5 s";
  EXPECT_EQ(effect, 47) << "the clear effect at 0.75 s";
  // What remains of the wait is 1.5 - 0.75 = 0.75 s. It is set in frame 47 and takes 46 frames
  // again: 47 + 46 = 93.
  EXPECT_EQ(fading, 93) << "the fade-out starts at 1.5 s";
  EXPECT_NEAR(story, 127, 3) << "a 0.5 s fade, then the story";
  EXPECT_EQ(w.Fade()->game_object().GetComponent<engine::SpriteRenderer>()->color.r, 1) << "white";
}

TEST(GotoClearStoryTest, WaitShorterThanTheEffectDelayFadesRightAfterTheEffect) {
  ScreenWorld w;
  EnterStageThree(w);
  engine::GameObject* clear = w.Object("/Room/Normal/Clear");
  clear->GetComponent<GotoClearStory>()->m_WaitTime = 0.5f;
  clear->SetActive(true);
  const int effect = w.FramesUntil([&] { return w.PlayingSE("se_clear"); });
  ASSERT_LT(effect, 100);
  EXPECT_EQ(w.Fade()->GetState(), FadeBoard::eSTEP_LIST::NONE);
  // The remaining wait is 0.5 - 0.75 = -0.25 s, below 0 from the start, so a single frame ends it.
  w.t.Frames(1);
  EXPECT_NE(w.Fade()->GetState(), FadeBoard::eSTEP_LIST::NONE) << "the first frame of the second wait";
}

TEST(GotoClearStoryTest, NumberOutsideTheStagesRecordsNothingAndStays) {
  ScreenWorld w;
  CommonData* data = EnterStageThree(w);
  engine::GameObject* clear = w.Object("/Room/Normal/Clear");
  clear->GetComponent<GotoClearStory>()->m_StageNo = 0;
  clear->SetActive(true);
  // Nearly twice the 127 frames or so of a full sequence, so one that started after all would have
  // left the stage by now.
  w.Seconds(4);
  EXPECT_EQ(w.SceneName(), "Stage3");
  EXPECT_EQ(data->GetWindowState(3), Window::CLOSE);
  EXPECT_EQ(w.Saved().GetInt("Stage03", -1), -1) << "nothing saved";
  bool warned = false;
  for (const std::string& line : w.t.LogLines(engine::LogLevel::Warning)) {
    warned = warned || line.find("m_StageNo 0 is not a stage") != std::string::npos;
  }
  EXPECT_TRUE(warned);
}

}  // namespace
