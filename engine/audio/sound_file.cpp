#include "engine/audio/sound_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

using Bytes = std::vector<unsigned char>;

uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Le32(const unsigned char* p) { return Le16(p) | static_cast<uint32_t>(Le16(p + 2)) << 16; }
uint64_t Le64(const unsigned char* p) { return Le32(p) | static_cast<uint64_t>(Le32(p + 4)) << 32; }

bool Is(const unsigned char* p, const char* tag) { return std::memcmp(p, tag, std::strlen(tag)) == 0; }

// Reads up to `count` bytes at `offset`; fewer at the end of the file.
Bytes ReadAt(std::ifstream& in, uint64_t offset, uint64_t count) {
  Bytes out(count);
  in.clear();
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count));
  out.resize(in ? count : static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return out;
}

class Reader {
 public:
  Reader(const std::string& file, std::string* error) : file_(file), error_(error) {}

  std::optional<SoundFileInfo> Read() {
    in_.open(file_, std::ios::binary);
    if (!in_) return Fail("cannot open the file");
    in_.seekg(0, std::ios::end);
    size_ = static_cast<uint64_t>(std::max<std::streamoff>(in_.tellg(), 0));
    Bytes head = ReadAt(in_, 0, 12);
    if (head.size() == 12 && Is(&head[0], "RIFF") && Is(&head[8], "WAVE")) return ReadWav();
    if (head.size() >= 4 && Is(&head[0], "OggS")) return ReadOgg();
    return Fail("neither a WAV nor an Ogg Vorbis file");
  }

 private:
  std::optional<SoundFileInfo> Fail(const std::string& what) {
    if (error_) *error_ = file_ + ": " + what;
    return std::nullopt;
  }

  std::optional<SoundFileInfo> ReadWav() {
    Bytes fmt;
    std::optional<uint64_t> data_bytes;
    uint64_t pos = 12;
    while (pos + 8 <= size_ && (fmt.empty() || !data_bytes)) {
      Bytes chunk = ReadAt(in_, pos, 8);
      if (chunk.size() < 8) break;
      const uint64_t body = pos + 8;
      const uint32_t chunk_size = Le32(&chunk[4]);
      if (Is(&chunk[0], "fmt ")) {
        fmt = ReadAt(in_, body, 16);
        if (chunk_size < 16 || fmt.size() < 16) return Fail("WAV 'fmt ' chunk is too short");
      } else if (Is(&chunk[0], "data")) {
        // Streamed or cut-off files declare more than they hold.
        data_bytes = std::min<uint64_t>(chunk_size, size_ - body);
      }
      pos = body + chunk_size + (chunk_size & 1);
    }
    if (fmt.empty()) return Fail("WAV file has no 'fmt ' chunk");
    if (!data_bytes) return Fail("WAV file has no 'data' chunk");

    const uint16_t format = Le16(&fmt[0]);
    const bool pcm = format == 1 || format == 3 || format == 0xFFFE;
    SoundFileInfo info;
    info.channels = Le16(&fmt[2]);
    info.sample_rate = static_cast<int>(Le32(&fmt[4]));
    // Uncompressed data is exact in frames; other formats only declare an average rate.
    const double bytes_per_second = pcm ? static_cast<double>(info.sample_rate) * Le16(&fmt[12]) : Le32(&fmt[8]);
    if (info.channels == 0 || info.sample_rate <= 0 || bytes_per_second <= 0) {
      return Fail("WAV 'fmt ' chunk is broken (no channels, rate or frame size)");
    }
    info.length = static_cast<double>(*data_bytes) / bytes_per_second;
    return info;
  }

  std::optional<SoundFileInfo> ReadOgg() {
    // The first page holds the identification packet: 27 header bytes, up to 255 lacing
    // values, then "\x01vorbis", version, channels and rate.
    Bytes first = ReadAt(in_, 0, 27 + 255 + 30);
    if (first.size() < 27) return Fail("Ogg file is cut off");
    const size_t packet = 27 + first[26];
    if (first.size() < packet + 16) return Fail("Ogg file is cut off");
    if (first[packet] != 1 || !Is(&first[packet + 1], "vorbis")) return Fail("Ogg file does not hold Vorbis sound");
    const uint32_t serial = Le32(&first[14]);

    SoundFileInfo info;
    info.channels = first[packet + 11];
    info.sample_rate = static_cast<int>(Le32(&first[packet + 12]));
    if (info.channels == 0 || info.sample_rate <= 0) return Fail("Ogg Vorbis header is broken (no channels or rate)");

    // The stream's length is the sample position of its last page; a page is at most
    // 65307 bytes, so the last one starts within the file's tail.
    const uint64_t tail_start = size_ - std::min<uint64_t>(size_, 65307 + 27);
    Bytes tail = ReadAt(in_, tail_start, size_ - tail_start);
    for (size_t i = tail.size() >= 27 ? tail.size() - 27 + 1 : 0; i-- > 0;) {
      if (tail_start + i == 0) break;  // only the header page: the sound is cut off
      if (!Is(&tail[i], "OggS") || tail[i + 4] != 0 || Le32(&tail[i + 14]) != serial) continue;
      const uint64_t granule = Le64(&tail[i + 6]);
      if (granule == ~uint64_t{0}) continue;  // a page on which no packet ends
      info.length = static_cast<double>(granule) / info.sample_rate;
      return info;
    }
    return Fail("Ogg file has no end position (cut off?)");
  }

  const std::string& file_;
  std::string* error_;
  std::ifstream in_;
  uint64_t size_ = 0;
};

}  // namespace

std::optional<SoundFileInfo> ReadSoundFileInfo(const std::string& file, std::string* error) {
  return Reader(file, error).Read();
}

}  // namespace engine
