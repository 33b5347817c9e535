#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "tests/support/test_engine.h"
#include "tests/support/wav_file.h"

namespace sound_test {

using testing_support::SilentWav;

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
