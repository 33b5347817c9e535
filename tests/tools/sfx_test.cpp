/*
 * Tests the sound generator from its text form to playable files. Read turns a YAML description
 * into a sound, Synthesize turns that into samples, and the samples are either measured directly
 * or written as WAV or Ogg Vorbis and read back through the engine's own code. Other tests cover
 * note names, the reporting of mistakes in a description, and the descriptions kept with the
 * game's assets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/sound_file.h"
#include "tests/support/temp_folder.h"
#include "engine/backend/audio/sdl_mixer_audio_device.h"
#include "engine/data/yaml_data.h"
#include "tools/sfxgen/ogg_file.h"
#include "tools/sfxgen/sound_description.h"
#include "tools/sfxgen/synthesizer.h"
#include "tools/sfxgen/wav_file.h"

namespace {

// A description that fails to parse marks the test as failed but does not stop it; the caller goes
// on with a default sound. Each call in the same folder overwrites the previous file, which is
// fine because it has been read by then.
tools::SoundDescription Read(const testing_support::TempFolder& folder, const std::string& yaml) {
  engine::DataErrors errors;
  auto sound = tools::ReadSoundDescription(folder.Write("test.sfx.yaml", yaml), errors);
  EXPECT_TRUE(sound) << engine::JoinErrors("errors:", errors);
  return sound.value_or(tools::SoundDescription{});
}

TEST(Sfx, TheWavFileLastsAsLongAsTheDescriptionSays) {
  struct Case {
    std::string yaml;
    double seconds;
    int channels;
  };
  // The lengths can be worked out by hand. The first is 0.2 + 0.1 for the notes and 0.1 for the
  // release. Four beats at 120 a minute are 4 * 60 / 120 = 2 seconds. In the last, the noise voice
  // is the longest with 0.5, and the release it gets without an envelope adds 0.1.
  const std::vector<Case> cases = {
      // Seconds: the notes, then the last release.
      {"voices: [{envelope: {release: 0.1}, notes: [{pitch: A4, length: 0.2}, {pitch: C5, length: 0.1}]}]", 0.4, 1},
      // A loop of 4 beats at 120 a minute: its release rings on at the start instead.
      {"tempo: 120\nloop: true\nvoices: [{envelope: {release: 0.5}, notes: [{pitch: A4, length: 4}]}]", 2.0, 1},
      // A stated length cuts the tail; the longest voice counts.
      {"length: 0.3\nchannels: 2\nvoices: [{notes: [{pitch: A4, length: 1}]}, {notes: [{pitch: A5}]}]", 0.3, 2},
      {"voices: [{notes: [{pitch: 440, length: 0.2}]}, {wave: noise, notes: [{length: 0.5}]}]", 0.6, 1},
  };
  testing_support::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaml);
    tools::Pcm pcm = tools::Synthesize(Read(folder, c.yaml));
    const std::string wav = folder.Write("out.wav", tools::WavBytes(pcm));
    std::string error;
    auto info = engine::ReadSoundFileInfo(wav, &error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->sample_rate, 44100);
    EXPECT_EQ(info->channels, c.channels);
    // Allows one sample frame of rounding.
    EXPECT_NEAR(info->length, c.seconds, 1.0 / 44100);
    // The header takes 44 bytes and a sample 2, so the file holds 16-bit samples and nothing after
    // them.
    EXPECT_EQ(std::filesystem::file_size(wav), 44 + pcm.samples.size() * 2);
  }
}

// Music is Ogg Vorbis: it must last exactly as long as its samples, come out the same on
// every build, and be something the game's mixer can play.
TEST(Sfx, OggMusicKeepsItsLengthAndPlays) {
  testing_support::TempFolder folder;
  tools::Pcm pcm = tools::Synthesize(
      Read(folder, "channels: 2\nvoices: [{notes: [{pitch: A4, length: 0.5}, {pitch: E5, length: 0.75}]}]"));
  std::string error;
  auto bytes = tools::OggVorbisBytes(pcm, &error);
  ASSERT_TRUE(bytes) << error;
  // An Ogg stream carries a serial number; one picked at random would make two encodings of the
  // same samples differ here.
  EXPECT_EQ(tools::OggVorbisBytes(pcm, &error), bytes);
  EXPECT_LT(bytes->size(), pcm.samples.size() * 2 / 4);  // far smaller than the WAV
  const std::string ogg = folder.Write("music.ogg", *bytes);

  auto info = engine::ReadSoundFileInfo(ogg, &error);
  ASSERT_TRUE(info) << error;
  EXPECT_EQ(info->channels, 2);
  EXPECT_EQ(info->sample_rate, 44100);
  // Vorbis codes sound in blocks, so the end must be trimmed to the real number of frames or the
  // length would be off by more than one frame.
  EXPECT_NEAR(info->length, static_cast<double>(pcm.frames()) / 44100, 1.0 / 44100);

  engine::Log log;
  log.set_echo(false);
  engine::backend::SdlMixerAudioDevice device(log);
  auto sound = device.Decode(ogg, &error);
  ASSERT_TRUE(sound) << error;
  EXPECT_NEAR(sound->length(), info->length, 1e-3);
}

TEST(Sfx, ALoopsTailRingsOnAtItsStart) {
  testing_support::TempFolder folder;
  // Half a second of rest, then half a second of tone, then a release of half a second. Played
  // once, the tail follows the end; in a loop it is laid over the rest at the start.
  const std::string notes = "voices: [{envelope: {attack: 0, release: 0.5}, notes: [{pitch: rest, length: 0.5}, "
                            "{pitch: A4, length: 0.5}]}]";
  tools::Pcm once = tools::Synthesize(Read(folder, notes));
  tools::Pcm loop = tools::Synthesize(Read(folder, "loop: true\n" + notes));
  // The loop lasts exactly its notes, 1 second at 44100 frames, with nothing added for the
  // release.
  ASSERT_EQ(loop.frames(), 44100u);
  // The largest absolute sample in [from, to). Sample positions equal frame positions here because
  // the sound has one channel.
  auto loudness = [](const tools::Pcm& pcm, size_t from, size_t to) {
    float peak = 0;
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(pcm.samples[i]));
    return peak;
  };
  // The rest covers the first 22050 frames, so 20000 stays well inside it. The same stretch of the
  // loop must carry the tail, loudest in its first tenth of a second.
  EXPECT_EQ(loudness(once, 0, 20000), 0.0f);
  EXPECT_GT(loudness(loop, 0, 4410), 0.05f);
  EXPECT_GT(loudness(loop, 22050, 44100), 0.5f);
}

TEST(Sfx, NoiseIsTheSameOnEveryRun) {
  testing_support::TempFolder folder;
  const auto sound = Read(folder, "voices: [{wave: noise, notes: [{length: 0.05}]}]");
  // Two calls in a row must agree, so the noise cannot continue from where an earlier call left
  // off. The peak check rules out two equal stretches of silence.
  EXPECT_EQ(tools::Synthesize(sound).samples, tools::Synthesize(sound).samples);
  EXPECT_GT(tools::Synthesize(sound).Peak(), 0.1f);
}

TEST(Sfx, NoteNamesGiveTheirFrequency) {
  EXPECT_DOUBLE_EQ(*tools::NoteFrequency("A4"), 440.0);
  // C4 lies nine semitones below A4: 440 * 2^(-9/12) is about 261.626. A5 is an octave up and so
  // doubles it.
  EXPECT_NEAR(*tools::NoteFrequency("C4"), 261.626, 0.001);
  EXPECT_NEAR(*tools::NoteFrequency("A5"), 880.0, 1e-9);
  EXPECT_DOUBLE_EQ(*tools::NoteFrequency("C#5"), *tools::NoteFrequency("Db5"));
  // Rejected are a letter past G, a missing octave, a small letter, an octave of two digits and
  // trailing text.
  for (const char* bad : {"H4", "A", "a4", "A10", "A#", "C4x", ""}) EXPECT_FALSE(tools::NoteFrequency(bad)) << bad;
}

TEST(Sfx, ReportsEachProblemWithFileLineAndField) {
  struct Case {
    std::string yaml;
    int line;
    std::string field;
    std::string message;
  };
  // Lines count from 1. A missing pitch is reported at the line of its note, and a misspelt key
  // under the note that holds it, with the nearest known name suggested.
  const std::vector<Case> cases = {
      {"voices:\n  - notes:\n      - {pitch: H4}\n", 3, "voices[0].notes[0].pitch", "'H4'"},
      {"voices:\n  - wave: sawtooth\n    notes: [{pitch: A4}]\n", 2, "voices[0].wave", "sawtooth"},
      {"voices:\n  - wave: sine\n    volume: 1.5\n    notes: [{pitch: A4}]\n", 3, "voices[0].volume", "from 0 to 1"},
      {"voices:\n  - wave: triangle\n    notes:\n      - {length: 1}\n", 4, "voices[0].notes[0].pitch",
       "needs a pitch"},
      {"voices:\n  - notes: [{pitch: A4, lenght: 1}]\n", 2, "voices[0].notes[0]", "did you mean 'length'?"},
      {"volume: 0.5\n", 1, "", "at least one voice"},
  };
  testing_support::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaml);
    const std::string file = folder.Write("bad.sfx.yaml", c.yaml);
    engine::DataErrors errors;
    EXPECT_FALSE(tools::ReadSoundDescription(file, errors));
    // One mistake must give exactly one error, without others that merely follow from it.
    ASSERT_EQ(errors.size(), 1u) << engine::JoinErrors("errors:", errors);
    EXPECT_EQ(errors[0].file, file);
    EXPECT_EQ(errors[0].line, c.line);
    EXPECT_EQ(errors[0].field, c.field);
    EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].ToString();
  }
}

TEST(Sfx, TheShippedSoundsAreSoundAndDoNotClip) {
  int count = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(WL_SOURCE_DIR) + "/assets/Sound")) {
    const std::string file = entry.path().string();
    // The suffix has 9 characters. The size is tested first because a shorter path would make the
    // subtraction wrap around and substr throw.
    if (file.size() < 9 || file.substr(file.size() - 9) != ".sfx.yaml") continue;
    SCOPED_TRACE(file);
    ++count;
    engine::DataErrors errors;
    auto sound = tools::ReadSoundDescription(file, errors);
    ASSERT_TRUE(sound) << engine::JoinErrors("errors:", errors);
    tools::Pcm pcm = tools::Synthesize(*sound);
    EXPECT_GT(pcm.frames(), 0u);
    // 1.0 is full scale; a higher peak would be cut off when the samples are stored as 16-bit
    // numbers.
    EXPECT_LE(pcm.Peak(), 1.0f);
  }
  // Without this the test would pass on a folder where no description was found.
  EXPECT_GE(count, 3);
}

}  // namespace
