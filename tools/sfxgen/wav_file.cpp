/*
 * Builds a complete WAV file in memory: a 44-byte header, then the samples as 16-bit integers. All
 * multi-byte numbers end up in Put16, low byte first, so the output is little-endian on any
 * machine.
 */
#include "tools/sfxgen/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tools {

namespace {

void Put16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

void Put32(std::string& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

std::string WavBytes(const Pcm& pcm) {
  constexpr int kBytesPerSample = 2;
  const auto data_bytes = static_cast<std::uint32_t>(pcm.samples.size() * kBytesPerSample);
  const auto block = static_cast<std::uint16_t>(pcm.channels * kBytesPerSample);
  std::string out;
  out.reserve(44 + data_bytes);
  out += "RIFF";
  // This size counts only what follows it: 36 more header bytes plus the samples.
  Put32(out, 36 + data_bytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, static_cast<std::uint16_t>(pcm.channels));
  Put32(out, static_cast<std::uint32_t>(pcm.sample_rate));
  Put32(out, static_cast<std::uint32_t>(pcm.sample_rate) * block);
  Put16(out, block);
  Put16(out, 16);
  out += "data";
  Put32(out, data_bytes);
  for (float s : pcm.samples) {
    // Clamping first keeps the result within 16 bits: 2.5 becomes 32767 and -1.0 becomes -32767.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }
  return out;
}

}  // namespace tools
