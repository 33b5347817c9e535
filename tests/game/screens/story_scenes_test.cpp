/*
 * Runs the clear-story and ending scenes from their fade-in to the scene they hand over to. The
 * scene the player came from decides whether a press counts, how long things last and which colour
 * the fade-out has, so EnterFrom sets that scene up first. The tests then count frames, 60 to the
 * second, while watching the fade board, the music and the scene name. Scenes loaded directly have
 * no common object and are expected to stay where they are.
 */
#include "game/screens/clear_story.h"
#include "game/screens/ending_event.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "tests/game/screens/screen_world.h"

using screens_testing::Scene;
using screens_testing::ScreenWorld;

namespace {

// The common object's state after the home screen handed over to `from`, then the scene
// flow went on to `story` (so the story's previous scene is `from`).
void EnterFrom(ScreenWorld& w, Scene from, Scene story) {
  CommonData* data = w.Boot();
  // ASSERT_NE needs a function that returns void, and it leaves only this helper: the calling test
  // goes on with its next line.
  ASSERT_NE(data, nullptr);
  data->set_now_scene(from);
  w.Enter(story);
}

// NONE means that no fade is in progress; while a scene is still fading in, the tests expect WAIT.
FadeBoard::eSTEP_LIST FadeStep(ScreenWorld& w) { return w.Fade()->GetState(); }
engine::Color FadeColour(ScreenWorld& w) {
  return w.Fade()->game_object().GetComponent<engine::SpriteRenderer>()->color;
}

// ---- ClearStory

TEST(ClearStoryTest, AfterAClearItShowsFiveSecondsWhateverIsPressedAndFadesToBlackHome) {
  ScreenWorld w;
  EnterFrom(w, Scene::STAGE03, Scene::CLEAR03);
  ASSERT_EQ(w.SceneName(), "ClearStory03");
  w.Seconds(2);
  w.PressAnywhere();
  EXPECT_EQ(FadeStep(w), FadeBoard::eSTEP_LIST::NONE) << "a press changes nothing";
  // Turns 1 on the first frame the fade board is busy and 2 right after the colour check, so the
  // colour is looked at once, as the fade-out begins.
  int fading_out = 0;
  const int home = w.FramesUntil([&] {
    if (!fading_out && FadeStep(w) != FadeBoard::eSTEP_LIST::NONE) fading_out = 1;
    if (fading_out == 1) {
      EXPECT_EQ(FadeColour(w).r, 0) << "to black";
      fading_out = 2;
    }
    return w.SceneName() == "Home";
  });
  // Counting began late, so the 2 s before the press and 2 frames for the press are added back.
  const int total = home + 2 * 60 + 2;
  EXPECT_GE(total, 5 * 60) << "1 s in, 3 s shown, 1 s out";
  EXPECT_LE(total, 5 * 60 + 8) << "and a few frames of hand-over";
}

TEST(ClearStoryTest, FromTheGalleryItWaitsForAPressAfterItsHalfSecondFadeIn) {
  ScreenWorld w;
  EnterFrom(w, Scene::GALLERY, Scene::CLEAR03);
  // Well inside the half-second fade-in, which lasts 30 frames.
  w.t.Frames(10);
  w.PressAnywhere();
  EXPECT_EQ(FadeStep(w), FadeBoard::eSTEP_LIST::WAIT) << "still the fade-in";
  // Longer than the 5 s the scene lasts after a clear, so a time limit would have ended it.
  w.Seconds(8);
  EXPECT_EQ(w.SceneName(), "ClearStory03") << "no time limit";
  EXPECT_EQ(FadeStep(w), FadeBoard::eSTEP_LIST::NONE);

  w.PressAnywhere();
  EXPECT_NE(FadeStep(w), FadeBoard::eSTEP_LIST::NONE);
  EXPECT_EQ(FadeColour(w).g, 1) << "to white";
  EXPECT_NEAR(w.FramesUntil([&] { return w.SceneName() == "CGGallery"; }), 32, 3) << "a 0.5 s fade-out";
}

TEST(ClearStoryTest, ATouchStoryAfterAClearWaitsForAPressThenReturnsHome) {
  ScreenWorld w;
  EnterFrom(w, Scene::STAGE03, Scene::OMAKE03);
  ASSERT_EQ(w.SceneName(), "OmakeStory03");
  // Also beyond those 5 s: although the player comes from a stage, this story has no timer.
  w.Seconds(6);
  EXPECT_EQ(w.SceneName(), "OmakeStory03");
  w.PressAnywhere();
  EXPECT_NEAR(w.FramesUntil([&] { return w.SceneName() == "Home"; }), 62, 3) << "m_FadeTime 1 s";
}

TEST(ClearStoryTest, WithoutTheCommonObjectItStaysPut) {
  ScreenWorld w;
  ASSERT_TRUE(w.LoadDirectly("ClearStory03"));
  w.Seconds(7);
  w.PressAnywhere();
  EXPECT_EQ(w.SceneName(), "ClearStory03");
  // The missing common object must be taken quietly, without an error in the log.
  EXPECT_TRUE(w.t.LogLines(engine::LogLevel::Error).empty());
}

// ---- EndingEvent

class EndingTest : public ::testing::Test {
 protected:
  // Both parts must be on, so a start that reaches only the door or only the cat does not count.
  bool AnimationsStarted() {
    return w.Object("/Door")->active_self() && w.Get<engine::Animator>("/Cat")->IsActiveAndEnabled();
  }
  ScreenWorld w;
};

TEST_F(EndingTest, FromHomeItPlaysThroughAndCannotBeSkipped) {
  EnterFrom(w, Scene::HOME, Scene::ENDING);
  ASSERT_EQ(w.SceneName(), "Ending");
  EXPECT_FALSE(AnimationsStarted());
  const int started = w.FramesUntil([&] { return AnimationsStarted(); });
  EXPECT_NEAR(started, 62, 2) << "after the 1 s fade-in";
  EXPECT_EQ(w.Music(), "");
  EXPECT_NEAR(w.FramesUntil([&] { return w.Music() == "bgm_ending"; }), 31, 1) << "m_WaitBgmTime 0.5 s";

  w.PressAnywhere();
  EXPECT_EQ(w.Music(), "bgm_ending") << "no skip from the home screen";
  EXPECT_EQ(FadeStep(w), FadeBoard::eSTEP_LIST::NONE);

  w.Seconds(3.2f);
  EXPECT_EQ(w.Music(), "") << "played once";
  EXPECT_EQ(w.SceneName(), "Ending");
  // 4 s from the music to the fade-out, 1 s of fade-out, 2 s of closing wait.
  EXPECT_NEAR(w.FramesUntil([&] { return w.SceneName() == "Home"; }) + 3.2 * 60 + 2, 7 * 60, 6);
}

TEST_F(EndingTest, FromTheGalleryAPressDuringTheFadeInDoesNothing) {
  EnterFrom(w, Scene::GALLERY, Scene::ENDING);
  w.t.Frames(10);
  w.PressAnywhere();
  EXPECT_EQ(FadeStep(w), FadeBoard::eSTEP_LIST::WAIT) << "still fading in";
  EXPECT_LT(w.FramesUntil([&] { return AnimationsStarted(); }), 60);
}

TEST_F(EndingTest, FromTheGalleryAPressOnceTheAnimationsRunStopsTheMusicAndLeavesWithoutTheClosingWait) {
  EnterFrom(w, Scene::GALLERY, Scene::ENDING);
  ASSERT_LT(w.FramesUntil([&] { return w.Music() == "bgm_ending"; }), 200);
  // Press and release are kept apart so that the checks in between see the state right after the
  // press, before the finger lifts.
  w.t.Press(10, 480);
  EXPECT_EQ(w.Music(), "") << "stopped at once";
  EXPECT_NE(FadeStep(w), FadeBoard::eSTEP_LIST::NONE);
  EXPECT_EQ(FadeColour(w).b, 1) << "to white";
  w.t.Release(10, 480);
  EXPECT_NEAR(w.FramesUntil([&] { return w.SceneName() == "CGGallery"; }), 62, 3) << "1 s fade-out, no 2 s wait";
}

TEST_F(EndingTest, AStoppedSkipBeforeTheMusicKeepsItSilent) {
  EnterFrom(w, Scene::GALLERY, Scene::ENDING);
  ASSERT_LT(w.FramesUntil([&] { return AnimationsStarted(); }), 200);
  w.PressAnywhere();
  // The music is due 0.5 s after the animations start, so 0.6 s reaches past that moment.
  w.Seconds(0.6f);
  EXPECT_EQ(w.Music(), "") << "the skip left the music's wait";
}

TEST_F(EndingTest, WithoutTheCommonObjectItRunsWithoutFadesAndStays) {
  ASSERT_TRUE(w.LoadDirectly("Ending"));
  EXPECT_LT(w.FramesUntil([&] { return AnimationsStarted(); }), 5) << "no fade-in to wait for";
  // Outlasts the whole course without a fade-in: 0.5 s to the music, 4 s to the fade-out, 1 s of
  // fade and 2 s of closing wait make 7.5 s.
  w.Seconds(9);
  EXPECT_EQ(w.SceneName(), "Ending");
}

}  // namespace
