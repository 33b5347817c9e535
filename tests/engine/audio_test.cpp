/*
 * Tests audio sources, clips and the two audio devices. The AudioTest fixture gives each test an
 * engine with the headless device, on which sources play as simulated voices that advance with the
 * test's frames, so lengths and volumes can be checked without sound hardware. Sound files are
 * generated in memory and written to the test's assets, and some are cut or altered to check that
 * the loader refuses them. The last test drives the SDL mixer device directly, with and without a
 * working driver.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/backend/audio/headless_audio_device.h"
#include "engine/backend/audio/sdl_mixer_audio_device.h"
#include "tests/support/wav_file.h"
#include "tests/support/scoped_env.h"
#include "tests/support/test_engine.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::backend::HeadlessAudioDevice;
using testing_support::TestEngine;

namespace {

using testing_support::kFrame;
using testing_support::ScopedEnv;

// One Ogg page holding one packet (the checksum is not checked by length readers).
std::string OggPage(int flags, uint64_t granule, uint32_t sequence, const std::string& packet) {
  std::string out = "OggS";
  out.push_back('\0');
  out.push_back(static_cast<char>(flags));
  testing_support::PutLittleEndian(out, granule, 8);
  testing_support::PutLittleEndian(out, 0x5EED, 4);
  testing_support::PutLittleEndian(out, sequence, 4);
  testing_support::PutLittleEndian(out, 0, 4);
  out.push_back(1);
  // The packet's size is a single byte in a table of one entry, so a packet must stay below 255
  // bytes. The header comes to 28 bytes.
  out.push_back(static_cast<char>(packet.size()));
  return out + packet;
}

// The pages a length reader looks at: the Vorbis identification header and the last page.
std::string OggVorbisHeaders(uint64_t samples, int rate, const std::string& codec = "\x01vorbis") {
  // With the default codec mark the packet is 7 + 4 + 1 + 4 + 14 = 30 bytes, so the first page
  // takes 58 bytes in all. The broken-file test below cuts at that point.
  std::string id = codec;
  testing_support::PutLittleEndian(id, 0, 4);
  id.push_back(2);
  testing_support::PutLittleEndian(id, rate, 4);
  id.append(14, '\0');
  // The sample count goes into the last page's position field, and the length is that count
  // divided by the rate: 66150 / 22050 = 3 s.
  return OggPage(2, 0, 0, id) + OggPage(4, samples, 1, std::string(1, '\0'));
}

class AudioTest : public ::testing::Test {
 protected:
  // The audio system has to be installed and a scene created before Source can add objects with
  // sources to it.
  void SetUp() override {
    AudioSource::StaticType();
    engine::AudioListener::StaticType();
    engine::InstallAudioSystem(t.engine());
    t.engine().scenes().CreateScene("Test");
    t.WriteAsset("Sound/half.wav", testing_support::SilentWav(0.5));
  }

  // Casting to a reference throws if the engine runs on some other device, instead of handing out
  // a wrong object.
  HeadlessAudioDevice& device() { return dynamic_cast<HeadlessAudioDevice&>(t.engine().audio()); }

  // A failed load is recorded as a test failure but does not stop the test; the caller then gets
  // null.
  std::shared_ptr<AudioClip> Clip(const std::string& path) {
    std::string error;
    auto clip = t.engine().resources().Load<AudioClip>(path, &error);
    EXPECT_TRUE(clip) << error;
    return clip;
  }

  // Adds another object on each call, so one test can hold several sources. The source is set up
  // but not started.
  AudioSource* Source(const std::string& clip_path = "Sound/half", bool loop = false) {
    auto* source = t.engine().scenes().CreateObject("Speaker")->AddComponent<AudioSource>();
    source->set_clip(Clip(clip_path));
    source->set_loop(loop);
    return source;
  }

  TestEngine t;
};

TEST_F(AudioTest, OneShotClipEndsByItselfAfterItsLength) {
  AudioSource* source = Source();
  source->Play();
  // The half-second clip lasts 30 frames. The test looks at 29 and 31 and avoids the exact end,
  // where rounding would decide.
  t.Frames(29);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->time(), 29 * kFrame, 1e-4);
  EXPECT_EQ(device().voices_in_use(), 1u);

  t.Frames(2);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->time(), 0);
  EXPECT_EQ(source->voice(), engine::kNoVoice);
  EXPECT_EQ(device().voices_in_use(), 0u) << "a finished clip gives its voice back";
}

TEST_F(AudioTest, LoopingClipWrapsOnTheSameVoice) {
  AudioSource* source = Source("Sound/half", true);
  source->Play();
  const engine::Voice voice = source->voice();
  // 45 frames are 0.75 s, so the position wraps once to 0.25.
  t.Frames(45);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->time(), 0.25, 1e-4);
  EXPECT_EQ(source->voice(), voice);
  ASSERT_NE(device().voice(voice), nullptr);
  EXPECT_TRUE(device().voice(voice)->loop);
}

TEST_F(AudioTest, LoopFlagChangedWhilePlayingCountsAtTheClipsEnd) {
  AudioSource* one_shot = Source();
  AudioSource* looping = Source("Sound/half", true);
  one_shot->Play();
  looping->Play();
  // Halfway through the first round, so that neither flag change may show before the clip's end.
  t.Frames(15);
  one_shot->set_loop(true);
  looping->set_loop(false);
  // 35 frames in all: the first round ends after 30, which leaves the source that now loops 5
  // frames into its second.
  t.Frames(20);

  EXPECT_TRUE(one_shot->IsPlaying()) << "wrapped instead of ending";
  EXPECT_NEAR(one_shot->time(), 5 * kFrame, 1e-4);
  ASSERT_NE(device().voice(one_shot->voice()), nullptr);
  // The voice was started as a one-shot and runs out, so the loop has to go on with a new voice
  // that carries the flag itself.
  EXPECT_TRUE(device().voice(one_shot->voice())->loop) << "the run-out one-shot voice was replaced";
  EXPECT_FALSE(looping->IsPlaying());
  EXPECT_EQ(device().voices_in_use(), 1u);
}

TEST_F(AudioTest, PauseHoldsThePositionAndResumeGoesOn) {
  AudioSource* source = Source();
  source->Play();
  t.Frames(10);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(source->IsPaused());
  // A paused source keeps its voice, so it can go on from the same place.
  EXPECT_TRUE(device().voice(source->voice())->paused);

  // Twice the clip's length, so a pause that let time run on would have ended it.
  t.Frames(60);
  EXPECT_NEAR(source->time(), 10 * kFrame, 1e-4) << "a paused clip must not run out";
  source->Resume();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FALSE(device().voice(source->voice())->paused);
  // 10 frames before the pause and 19 after it make 29, just short of the end; two more pass it.
  t.Frames(19);
  EXPECT_TRUE(source->IsPlaying());
  t.Frames(2);
  EXPECT_FALSE(source->IsPlaying()) << "ends after its length of playing time";
}

TEST_F(AudioTest, StopAndReplayStartFromTheBeginning) {
  AudioSource* source = Source();
  source->Play();
  t.Frames(20);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->time(), 0);
  EXPECT_EQ(device().voices_in_use(), 0u);

  source->Play();
  t.Frames(20);
  // Restarts while still playing, so the old voice has to be stopped first or two would be in use.
  source->Play();
  EXPECT_EQ(source->time(), 0);
  EXPECT_EQ(device().voices_in_use(), 1u) << "a restart reuses no stale voice";
}

TEST_F(AudioTest, TimeScaleZeroDoesNotHoldPlayback) {
  t.engine().time().set_time_scale(0);
  AudioSource* source = Source();
  source->Play();
  // Sound follows real frame time and not the scaled game time, which would leave the position at
  // 0.
  t.Frames(29);
  EXPECT_NEAR(source->time(), 29 * kFrame, 1e-4);
  t.Frames(2);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, MasterVolumeMultipliesEveryChannel) {
  struct Case {
    float channel;
    float master;
    float heard;
  };
  // Both factors are limited to 0..1 before they are multiplied. A channel of 1.5 with a master of
  // 0.5 gives 0.5 and not 0.75, and a master of 2 leaves a channel of 0.5 as it is.
  const Case cases[] = {{1, 1, 1}, {0.5f, 0.5f, 0.25f}, {0.8f, 0, 0}, {1.5f, 0.5f, 0.5f}, {-1, 1, 0}, {0.5f, 2, 0.5f}};
  AudioSource* source = Source("Sound/half", true);
  source->Play();
  auto* system = t.engine().FindSystem<engine::AudioSystem>();
  ASSERT_NE(system, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "channel " << c.channel << ", master " << c.master);
    source->set_volume(c.channel);
    system->SetMasterVolume(c.master);
    EXPECT_FLOAT_EQ(device().heard_volume(source->voice()), c.heard);
  }

  system->SetMasterVolume(0.5f);
  AudioSource* later = Source("Sound/half", true);
  later->set_volume(0.6f);
  later->Play();
  // The master is already set when this voice starts: 0.6 * 0.5 = 0.3.
  EXPECT_FLOAT_EQ(device().heard_volume(later->voice()), 0.3f) << "a voice started later hears the master too";
  EXPECT_FLOAT_EQ(t.engine().audio().master_volume(), 0.5f);
}

TEST_F(AudioTest, SceneDataSetsTheChannelAndPlayOnEnableStartsIt) {
  t.WriteAsset("Scenes/S.yaml", R"(
objects:
  - name: Listener
    components: [{type: AudioListener}]
  - name: Speaker
    active: false
    components:
      - {type: AudioSource, clip: Sound/half, loop: true, volume: 0.5, playOnEnable: true}
)");
  ASSERT_TRUE(t.Load("S"));
  EXPECT_TRUE(t.engine().scenes().FindObjectOfType<engine::AudioListener>()->enabled());
  // The argument makes the search include inactive objects; the speaker would not be found without
  // it.
  auto* source = t.engine().scenes().FindObjectOfType<AudioSource>(true);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip()->name(), "half");
  EXPECT_FALSE(source->IsPlaying()) << "its object starts inactive";

  // Playing starts within this call, without waiting for a frame.
  source->game_object().SetActive(true);
  ASSERT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(device().heard_volume(source->voice()), 0.5f);
  EXPECT_TRUE(device().voice(source->voice())->loop);
}

TEST_F(AudioTest, DisablingDeactivatingOrDestroyingStopsTheVoice) {
  const std::pair<const char*, void (*)(TestEngine&, AudioSource&)> cases[] = {
      {"disable", [](TestEngine&, AudioSource& s) { s.SetEnabled(false); }},
      {"deactivate", [](TestEngine&, AudioSource& s) { s.game_object().SetActive(false); }},
      {"destroy", [](TestEngine& t, AudioSource& s) {
         // Destroying an object is given one frame to take effect, unlike the other two ways,
         // which are checked at once.
         t.engine().scenes().Destroy(&s.game_object());
         t.Frames(1);
       }},
  };
  for (auto& [name, stop] : cases) {
    SCOPED_TRACE(name);
    // Loops, so the voice cannot end by itself and the count can drop to 0 only through the stop.
    AudioSource* source = Source("Sound/half", true);
    source->Play();
    ASSERT_EQ(device().voices_in_use(), 1u);
    stop(t, *source);
    EXPECT_EQ(device().voices_in_use(), 0u);
  }
}

TEST_F(AudioTest, ClipsAreNamedByFileAndKnowTheirLength) {
  struct Case {
    const char* file;
    std::string content;
    float length;
  };
  const Case cases[] = {
      {"Sound/mono8k.wav", testing_support::SilentWav(0.25), 0.25f},
      {"Sound/stereo44k.wav", testing_support::SilentWav(1.5, 44100, 2, 16), 1.5f},
      {"Sound/u8.wav", testing_support::SilentWav(0.75, 22050, 1, 8), 0.75f},
      {"Sound/Music/theme.ogg", OggVorbisHeaders(3 * 22050, 22050), 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    t.WriteAsset(c.file, c.content);
    // Clips are asked for without extension, so the loader has to find the .wav or .ogg file
    // itself.
    std::string path = std::filesystem::path(c.file).replace_extension().string();
    auto clip = Clip(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), std::filesystem::path(c.file).stem().string());
    EXPECT_NEAR(clip->length(), c.length, 1e-4);
  }
}

TEST_F(AudioTest, MissingOrBrokenFilesAreRefusedNamingTheFile) {
  // 36 bytes hold the RIFF header and the format chunk, and the cut falls just before the data
  // chunk.
  std::string no_data = testing_support::SilentWav(0.1).substr(0, 36);
  std::string no_channels = testing_support::SilentWav(0.1);
  // Byte 22 is the low byte of the channel count, so the file claims 0 channels and no length can
  // be worked out from it.
  no_channels[22] = 0;
  // The Ogg rows fail at different points: 20 bytes end inside the first page's header, "OpusHead"
  // is a whole page of another codec, and 58 bytes hold the first page complete but no last page
  // to give the length.
  const std::pair<const char*, std::string> broken[] = {
      {"Sound/text.wav", "not a sound"},
      {"Sound/no_data.wav", no_data},
      {"Sound/no_channels.wav", no_channels},
      {"Sound/cut.ogg", OggVorbisHeaders(100, 8000).substr(0, 20)},
      {"Sound/opus.ogg", OggVorbisHeaders(100, 48000, "OpusHead")},
      {"Sound/no_end.ogg", OggVorbisHeaders(100, 8000).substr(0, 58)},
  };
  for (auto& [file, content] : broken) {
    SCOPED_TRACE(file);
    t.WriteAsset(file, content);
    std::string error;
    auto clip = t.engine().resources().Load<AudioClip>(std::filesystem::path(file).replace_extension().string(), &error);
    EXPECT_EQ(clip, nullptr);
    // A file that exists is named by its full path; the missing one below can be named just by the
    // path that was asked for.
    EXPECT_NE(error.find((t.assets() / file).string()), std::string::npos) << error;
  }

  std::string error;
  EXPECT_EQ(t.engine().resources().Load<AudioClip>("Sound/none", &error), nullptr);
  EXPECT_NE(error.find("Sound/none"), std::string::npos) << error;
}

TEST_F(AudioTest, SceneWithAMissingClipNamesFileAndField) {
  t.WriteAsset("Scenes/Bad.yaml", "objects:\n  - name: A\n    components:\n      - {type: AudioSource, clip: Sound/nope}\n");
  EXPECT_EQ(t.Load("Bad"), nullptr);
  auto errors = t.LogLines(engine::LogLevel::Error);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("Bad.yaml"), std::string::npos) << errors.front();
  EXPECT_NE(errors.front().find("Sound/nope"), std::string::npos) << errors.front();
}

// The window backend's device: under SDL's dummy driver it opens (or runs silent), with a
// driver that is not there it runs silent with one warning; clips know their lengths and
// every call is safe either way.
TEST(SdlMixerAudioDeviceTest, OpensOrRunsSilentAndStillDecodesLengths) {
  TestEngine t;
  t.WriteAsset("tone.wav", testing_support::SilentWav(0.4, 44100, 2));
  const std::string file = (t.assets() / "tone.wav").string();

  for (const char* driver : {"dummy", "wl-no-such-driver"}) {
    SCOPED_TRACE(driver);
    // Has to be set before the device is built, since the driver is chosen then.
    ScopedEnv env("SDL_AUDIODRIVER", driver);
    engine::Log log;
    log.set_echo(false);
    {
      // The log is declared outside this block and so outlives the device; the checks after the
      // block also cover whatever the device logs while shutting down.
      engine::backend::SdlMixerAudioDevice device(log);
      EXPECT_EQ(log.warning_count(), device.silent() ? 1 : 0);
      if (std::string(driver) != "dummy") {
        EXPECT_TRUE(device.silent());
      }

      std::string error;
      auto sound = device.Decode(file, &error);
      ASSERT_TRUE(sound) << error;
      // Holds for the silent device too, so clip lengths do not depend on a working driver.
      EXPECT_NEAR(sound->length(), 0.4, 1e-4);
      EXPECT_EQ(device.Decode((t.assets() / "missing.wav").string(), &error), nullptr);
      EXPECT_NE(error.find("missing.wav"), std::string::npos) << error;

      // More voices than the mixer starts with: channels grow, numbers stay distinct.
      std::vector<engine::Voice> voices;
      for (int i = 0; i < 40; ++i) voices.push_back(device.Play(sound, i % 2 == 0, 0.5f));
      device.SetMasterVolume(0.3f);
      EXPECT_FLOAT_EQ(device.master_volume(), 0.3f);
      std::set<engine::Voice> distinct;
      for (engine::Voice voice : voices) {
        // A silent device returns kNoVoice for every Play. The calls below then run with that
        // value and must neither fail nor log, which the counts after the block check.
        EXPECT_EQ(voice == engine::kNoVoice, device.silent());
        distinct.insert(voice);
        device.Pause(voice);
        device.Resume(voice);
        device.SetVolume(voice, 0.1f);
        device.Stop(voice);
      }
      // On a silent device all 40 entries are the same kNoVoice, so the set holds one; otherwise
      // it holds 40.
      EXPECT_EQ(distinct.size(), device.silent() ? 1u : voices.size());
    }
    EXPECT_LE(log.warning_count(), 1) << "a silent device warns once, not on every call";
    EXPECT_EQ(log.error_count(), 0);
  }
}

}  // namespace
