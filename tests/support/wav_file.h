/*
 * Builds a silent sound file in memory, so tests need no recorded one: a 44-byte header, written
 * field by field with the lowest byte first, then zeroed samples.
 */
#pragma once

#include <cstdint>
#include <string>

namespace testing_support {

inline void PutLittleEndian(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The bytes of a PCM WAV file of silence, `seconds` long.
inline std::string SilentWav(double seconds, int rate = 8000, int channels = 1, int bits = 16) {
  const int block = channels * bits / 8;
  const auto frames = static_cast<uint32_t>(seconds * rate + 0.5);
  std::string out = "RIFF";
  // Counts what follows this field: 0.5 seconds at the defaults is 4000 frames of 2 bytes, giving
  // 8036 here and 8000 for the data.
  PutLittleEndian(out, 36 + frames * block, 4);
  out += "WAVEfmt ";
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);  // PCM
  PutLittleEndian(out, channels, 2);
  PutLittleEndian(out, rate, 4);
  PutLittleEndian(out, static_cast<uint64_t>(rate) * block, 4);
  PutLittleEndian(out, block, 2);
  PutLittleEndian(out, bits, 2);
  out += "data";
  PutLittleEndian(out, frames * block, 4);
  out.append(frames * block, '\0');
  return out;
}

}  // namespace testing_support
