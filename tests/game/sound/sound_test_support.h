#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "tests/support/test_engine.h"

namespace sound_test {

// A mono 16-bit PCM WAV file of silence, `seconds` long.
inline std::string SilentWav(double seconds) {
  constexpr int kRate = 8000;
  const auto bytes = static_cast<uint32_t>(seconds * kRate + 0.5) * 2;
  std::string out;
  auto put = [&out](uint32_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  out += "RIFF";
  put(36 + bytes, 4);
  out += "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(kRate, 4);
  put(kRate * 2, 4);  // bytes a second
  put(2, 2);          // bytes a frame
  put(16, 2);
  out += "data";
  put(bytes, 4);
  out.append(bytes, '\0');
  return out;
}

// A headless engine (its audio channels keep time) with clips written on demand.
class SoundEngine {
 public:
  // Writes "<path>.wav", `seconds` long; load it with Clip(path) or name it in scene data.
  void WriteClip(const std::string& path, double seconds) { t.WriteAsset(path + ".wav", SilentWav(seconds)); }

  std::shared_ptr<engine::AudioClip> Clip(const std::string& path) {
    std::string error;
    auto clip = t.engine().resources().Load<engine::AudioClip>(path, &error);
    EXPECT_TRUE(clip) << error;
    return clip;
  }

  testing_support::TestEngine t;
};

}  // namespace sound_test
