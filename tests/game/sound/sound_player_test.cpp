/*
 * Drives a SoundPlayer over one AudioSource and checks how volume, clip and playing state move
 * through fades in and out. SetUp binds the player to the source before a test can play anything,
 * and Frame steps the engine and then the player, because the fade only advances when Update is
 * called. The tests set the level through the player and mostly read it back from the source.
 */
#include "game/sound/sound_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "tests/game/sound/sound_test_support.h"

namespace {

class SoundPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sound.t.engine().scenes().CreateScene("Test");
    source = sound.t.engine().scenes().CreateObject("Speaker")->AddComponent<engine::AudioSource>();
    player.Initialize(source);
    // Ten seconds outlast every run of frames here, so a clip that falls silent was stopped by the
    // player and did not run out.
    sound.WriteClip("Sound/first", 10);
    sound.WriteClip("Sound/second", 10);
  }

  // One frame as the sound manager runs it: the engine's frame, then the player's fade.
  void Frame(float dt) {
    sound.t.Frames(1, dt);
    player.Update();
  }
  void Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) Frame(dt);
  }

  sound_test::SoundEngine sound;
  engine::AudioSource* source = nullptr;
  SoundPlayer player;
};

TEST_F(SoundPlayerTest, FreshPlayerPlaysAtFullVolume) {
  auto clip = sound.Clip("Sound/first");
  player.Play(clip, true, 0);
  EXPECT_TRUE(player.IsPlay());
  EXPECT_EQ(source->clip(), clip);
  EXPECT_TRUE(source->loop());
  EXPECT_EQ(source->volume(), 1);
}

TEST_F(SoundPlayerTest, FadeInRisesLinearlyToTheVolumeBeforeIt) {
  player.SetVolume(0.6f);
  player.Play(sound.Clip("Sound/first"), false, 2);
  EXPECT_TRUE(player.IsPlay());
  EXPECT_EQ(source->volume(), 0);
  EXPECT_EQ(player.volume(), 0);

  Frames(4, 0.25f);
  EXPECT_FLOAT_EQ(source->volume(), 0.3f) << "half way after 1 of 2 seconds";
  Frames(4, 0.25f);
  // Exact, unlike the half-way check: the end of the fade has to land on the old volume itself,
  // not on a sum of rounded steps.
  EXPECT_EQ(source->volume(), 0.6f);
  EXPECT_EQ(player.volume(), 0.6f);
  Frame(0.25f);
  EXPECT_EQ(source->volume(), 0.6f) << "the fade is over";
}

struct FadeOutCase {
  const char* name;
  float dt;
  friend void PrintTo(const FadeOutCase& c, std::ostream* os) { *os << c.name; }
};

class SoundPlayerFadeOutTest : public SoundPlayerTest, public ::testing::WithParamInterface<FadeOutCase> {};

TEST_P(SoundPlayerFadeOutTest, FallsEachFrameThenStopsAndTakesBackItsVolume) {
  const float dt = GetParam().dt;
  player.SetVolume(0.8f);
  player.Play(sound.Clip("Sound/first"), true, 0);
  player.Stop(0.5f);
  EXPECT_TRUE(player.IsPlay()) << "a fade-out lets the clip play on";

  // The fewest frames that cover half a second: 30 at 1/60 and 2 at 0.25. Taking off 1e-3 keeps a
  // quotient a hair above 30 from being rounded up to 31.
  const int fade_frames = static_cast<int>(std::ceil(0.5f / dt - 1e-3f));
  float last = source->volume();
  int frames = 0;
  while (player.IsPlay() && frames <= fade_frames + 1) {
    Frame(dt);
    ++frames;
    // The frame that stops the clip also takes back the volume, so the check for a falling level
    // must not see it.
    if (!player.IsPlay()) break;
    EXPECT_LT(source->volume(), last) << "frame " << frames;
    last = source->volume();
  }
  EXPECT_FALSE(player.IsPlay());
  EXPECT_GE(frames, fade_frames);
  EXPECT_LE(frames, fade_frames + 1);
  EXPECT_EQ(source->clip(), nullptr);
  EXPECT_EQ(player.volume(), 0.8f) << "the volume from before the fade, for the next play";
}

INSTANTIATE_TEST_SUITE_P(SoundPlayer, SoundPlayerFadeOutTest,
                         ::testing::Values(FadeOutCase{"SixtiethOfASecond", 1.0f / 60},
                                           FadeOutCase{"LandingExactlyOnTheEnd", 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundPlayerTest, RunningFadeOutAlsoEndsAClipPlayedWithoutFadeIn) {
  player.SetVolume(0.8f);
  player.Play(sound.Clip("Sound/first"), true, 0);
  player.Stop(1);
  auto second = sound.Clip("Sound/second");
  player.Play(second, true, 0);
  EXPECT_EQ(source->clip(), second);
  EXPECT_EQ(source->volume(), 0.8f) << "starts at the volume from before the fade";

  // Play with no fade-in leaves the running fade alone. It falls from 0.8 over one second, so a
  // quarter of a second leaves 0.8 * 0.75 = 0.6, and three more quarters bring it to the end,
  // which stops the second clip.
  Frame(0.25f);
  EXPECT_TRUE(player.IsPlay());
  EXPECT_FLOAT_EQ(source->volume(), 0.6f) << "the fade-out goes on";
  Frames(3, 0.25f);
  EXPECT_FALSE(player.IsPlay());
  EXPECT_EQ(source->clip(), nullptr);
}

TEST_F(SoundPlayerTest, StopWithoutFadeOutStopsAndClearsInTheCall) {
  player.Play(sound.Clip("Sound/first"), true, 0);
  player.Stop(0);
  EXPECT_FALSE(player.IsPlay());
  EXPECT_EQ(source->clip(), nullptr);
}

TEST_F(SoundPlayerTest, FadeOutDuringFadeInFallsFromTheLevelReached) {
  player.Play(sound.Clip("Sound/first"), true, 1);
  Frames(2, 0.25f);
  ASSERT_FLOAT_EQ(source->volume(), 0.5f);

  // The fade-out starts from the 0.5 reached, not from the 1 the fade-in was heading for: half a
  // second later the level is 0.25. The volume taken back at the end is that 0.5 as well.
  player.Stop(1);
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(source->volume(), 0.25f);
  Frames(2, 0.25f);
  EXPECT_FALSE(player.IsPlay());
  EXPECT_FLOAT_EQ(player.volume(), 0.5f);
}

}  // namespace
