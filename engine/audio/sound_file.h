#pragma once

#include <optional>
#include <string>

namespace engine {

struct SoundFileInfo {
  double length = 0;  // seconds
  int sample_rate = 0;
  int channels = 0;
};

// Reads a WAV or Ogg Vorbis file's length from its headers without decoding the samples,
// so a device without sound output still knows how long each clip plays. The format is
// told by the content, not the extension. nullopt and a message naming the file when the
// file is missing, truncated or of another kind.
std::optional<SoundFileInfo> ReadSoundFileInfo(const std::string& file, std::string* error);

}  // namespace engine
