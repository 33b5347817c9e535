// Makes a sound from its description, as WAV or, for an output ending in .ogg, Ogg Vorbis:
//   sfxgen SOUND.sfx.yaml OUTPUT.wav|OUTPUT.ogg
#include <cstdio>
#include <string>

#include "engine/prefs/atomic_file.h"
#include "tools/sfxgen/ogg_file.h"
#include "tools/sfxgen/sound_description.h"
#include "tools/sfxgen/synthesizer.h"
#include "tools/sfxgen/wav_file.h"
#include "tools/support/yaml_file.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "sfxgen: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: sfxgen SOUND.sfx.yaml OUTPUT.wav|OUTPUT.ogg");
  const std::string input = argv[1];
  const std::string output = argv[2];

  // Problems in the description are collected and printed together, so one run can show several of
  // them.
  engine::DataErrors errors;
  auto sound = tools::ReadSoundDescription(input, errors);
  if (!sound) {
    tools::PrintErrors(errors);
    return Fail(input + " has " + std::to_string(errors.size()) + " error(s)");
  }
  tools::Pcm pcm = tools::Synthesize(*sound);
  // Stopping here means neither encoder is handed an empty sound, and no output is written.
  if (pcm.frames() == 0) return Fail(input + ": the sound is empty (its notes have no length)");
  // A peak of 1.25 means some sample is a quarter over full scale. This is a warning, so the file
  // is still made.
  if (float peak = pcm.Peak(); peak > 1.0f) {
    std::fprintf(stderr, "%s: warning: clipped (the loudest moment is %.2f times full scale); lower a volume\n",
                 input.c_str(), peak);
  }
  std::string error;
  // The match is case-sensitive and needs a name before the ending: "a.ogg" gives Vorbis, while
  // "a.OGG" and a bare ".ogg" give WAV.
  const bool ogg = output.size() > 4 && output.compare(output.size() - 4, 4, ".ogg") == 0;
  std::optional<std::string> bytes = ogg ? tools::OggVorbisBytes(pcm, &error) : tools::WavBytes(pcm);
  if (!bytes) return Fail(input + ": " + error);
  if (!engine::WriteFileAtomically(output, *bytes, &error)) return Fail(error);
  return 0;
}
