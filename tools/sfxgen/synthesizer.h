#pragma once

#include <vector>

#include "tools/sfxgen/sound_description.h"

namespace tools {

// Sound as samples from -1 to 1, channels interleaved.
struct Pcm {
  int channels = 1;
  int sample_rate = 44100;
  std::vector<float> samples;

  size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
  float Peak() const;
};

inline constexpr int kSampleRate = 44100;

// Plays the description's notes into samples. The same description always gives the same
// samples (the noise is seeded).
Pcm Synthesize(const SoundDescription& sound);

}  // namespace tools
