/*
 * Checks the gallery screen by tapping its entries: a picture leads to its scene through a fade,
 * the gallery's music carries on into the stories and home, and taps count only once the fade-in
 * is over. Each test has its own ScreenWorld, which is booted before the gallery is entered.
 * Timing is counted in frames, 60 to the second.
 */
#include "game/screens/cg_gallery.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/audio/audio_source.h"
#include "tests/game/screens/screen_world.h"

using screens_testing::Scene;
using screens_testing::ScreenWorld;

namespace {

// The gallery entered from the home screen, its fade-in over.
void EnterGallery(ScreenWorld& w) {
  w.Boot();
  w.Enter(Scene::GALLERY);
  // Outlasts the fade-in; a tap made sooner would be ignored and the callers would wait for a
  // scene that does not come.
  w.Seconds(1.2f);
}

// The position serves as a label in the test output. The tap finds its picture by name, so both
// have to be kept in step by hand.
struct PictureCase {
  const char* picture;  // in the order of the gallery's list
  int position;
  const char* scene;
  bool music_goes_on;
  friend void PrintTo(const PictureCase& c, std::ostream* os) { *os << "position " << c.position; }
};

class GalleryPictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(GalleryPictureTest, LeadsToItsSceneThroughAWhiteFade) {
  const PictureCase c = GetParam();
  ScreenWorld w;
  EnterGallery(w);
  ASSERT_EQ(w.Music(), "bgm_gallery");
  w.TapOn(std::string("/Gallery/") + c.picture);
  EXPECT_NE(w.Fade()->GetState(), FadeBoard::eSTEP_LIST::NONE);
  // Half a second is 30 frames; 32 with a tolerance of 3 accepts 29 to 35.
  EXPECT_NEAR(w.FramesUntil([&] { return w.SceneName() == c.scene; }), 32, 3) << "m_EndFadeTime 0.5 s";
  // Lets the new scene run for some frames first, so that it has had its chance to stop or replace
  // the music.
  w.Seconds(0.2f);
  EXPECT_EQ(w.Music(), c.music_goes_on ? "bgm_gallery" : "");
}

INSTANTIATE_TEST_SUITE_P(Pictures, GalleryPictureTest,
                         ::testing::Values(PictureCase{"Story01", 0, "ClearStory01", true},
                                           PictureCase{"Story04", 3, "ClearStory04", true},
                                           PictureCase{"Bonus01", 6, "OmakeStory01", true},
                                           PictureCase{"Bonus03", 8, "OmakeStory03", true},
                                           PictureCase{"Ending", 12, "Ending", false},
                                           PictureCase{"AllClear", 13, "AllClear", false},
                                           PictureCase{"Back", 14, "Home", true}));

TEST(CGGalleryTest, OffersTheOptionsButtonAndPlaysItsMusic) {
  ScreenWorld w;
  w.Boot();
  w.Enter(Scene::GALLERY);
  w.t.Frames(1);
  EXPECT_TRUE(w.IsOptionButtonShown());
  EXPECT_EQ(w.Music(), "bgm_gallery");
  EXPECT_TRUE(SoundManager::Instance()->m_BgmPlayer.source()->loop());
}

TEST(CGGalleryTest, TapsBeforeTheFadeInEndsAndTapsOutsideTheListChangeNothing) {
  ScreenWorld w;
  w.Boot();
  w.Enter(Scene::GALLERY);
  // Five frames are well inside the fade-in. The 1.5 s after the tap exceed the time a scene
  // change takes, so a tap that was merely put off would show up too.
  w.t.Frames(5);
  w.TapOn("/Gallery/Story01");
  w.Seconds(1.5f);
  EXPECT_EQ(w.SceneName(), "CGGallery") << "tapped during the fade-in";
  w.TapOn("/Gallery/Title");
  w.Seconds(1.5f);
  EXPECT_EQ(w.SceneName(), "CGGallery");
  EXPECT_EQ(w.Fade()->GetState(), FadeBoard::eSTEP_LIST::NONE);
  w.TapOn("/Gallery/Story02");
  EXPECT_LT(w.FramesUntil([&] { return w.SceneName() == "ClearStory02"; }), 40) << "taps still work";
}

TEST(CGGalleryTest, BackFromAStoryTheGalleryMusicGoesOnWithoutRestarting) {
  ScreenWorld w;
  EnterGallery(w);
  w.TapOn("/Gallery/Story02");
  ASSERT_LT(w.FramesUntil([&] { return w.SceneName() == "ClearStory02"; }), 40);
  // Playback has gone on for more than a second by now. A track started afresh would stand near 0
  // after the two frames below, so a later time proves that it went on.
  const float position = SoundManager::Instance()->m_BgmPlayer.source()->time();
  w.Enter(Scene::GALLERY);
  w.t.Frames(2);
  EXPECT_EQ(w.Music(), "bgm_gallery");
  EXPECT_GT(SoundManager::Instance()->m_BgmPlayer.source()->time(), position);
}

}  // namespace
