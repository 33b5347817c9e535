/*
 * Encodes interleaved float samples as an Ogg Vorbis file held in memory. OggVorbisBytes creates
 * an Encoder, calls Start to set up libvorbis and emit the headers, then Write to feed the samples
 * in chunks. After each chunk Drain moves finished blocks through the encoder into packets and
 * pages, and Append adds the pages to one string. Start must succeed before Write may be called.
 */
#include "tools/sfxgen/ogg_file.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace tools {

namespace {

// Quality 0.4 of -0.1..1 (about 128 kbit/s in stereo): no audible loss for our music.
constexpr float kQuality = 0.4f;
// A fixed stream serial number keeps the output reproducible.
constexpr int kSerial = 0x574c;
// Feeding the sound in pieces keeps libvorbis's input buffer small: 10000 frames go in as 4096,
// 4096 and 1808.
constexpr int kChunkFrames = 4096;

// Everything libvorbis needs for one file, released in reverse order of set-up.
class Encoder {
 public:
  Encoder() {
    vorbis_info_init(&info_);
    vorbis_comment_init(&comment_);
  }
  ~Encoder() {
    // When Start is refused, these three were never initialised, and clearing them would read
    // garbage.
    if (started_) {
      ogg_stream_clear(&stream_);
      vorbis_block_clear(&block_);
      vorbis_dsp_clear(&dsp_);
    }
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  // The libvorbis structures point to one another and own memory, so a copy would refer to the
  // original and free things twice.
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  bool Start(const Pcm& pcm) {
    if (vorbis_encode_init_vbr(&info_, pcm.channels, pcm.sample_rate, kQuality) != 0) return false;
    vorbis_comment_add_tag(&comment_, "ENCODER", "whiskerlock sfxgen");
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, kSerial);
    started_ = true;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &header, &comments, &codebooks);
    // Vorbis decoders expect the headers in this order: identification, comments, codebooks.
    ogg_stream_packetin(&stream_, &header);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    // The headers go on pages of their own, before any audio.
    while (ogg_stream_flush(&stream_, &page_) != 0) Append();
    return true;
  }

  void Write(const Pcm& pcm) {
    const size_t frames = pcm.frames();
    for (size_t start = 0; start < frames; start += kChunkFrames) {
      const int count = static_cast<int>(std::min<size_t>(kChunkFrames, frames - start));
      float** buffer = vorbis_analysis_buffer(&dsp_, count);
      for (int i = 0; i < count; ++i) {
        for (int c = 0; c < pcm.channels; ++c) {
          // The samples are interleaved but libvorbis wants one array per channel. Mixed voices
          // can exceed full scale, so they are clamped here.
          buffer[c][i] = std::clamp(pcm.samples[(start + i) * pcm.channels + c], -1.0f, 1.0f);
        }
      }
      vorbis_analysis_wrote(&dsp_, count);
      Drain();
    }
    // Without this call libvorbis would keep waiting for more input and the last packet would not
    // be marked as the end.
    vorbis_analysis_wrote(&dsp_, 0);  // the end of the stream
    Drain();
  }

  std::string& bytes() { return bytes_; }

 private:
  void Drain() {
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
        ogg_stream_packetin(&stream_, &packet);
        while (ogg_stream_pageout(&stream_, &page_) != 0) Append();
      }
    }
    // Page-out waits for a page to fill, so once the last packet is in, what remains is flushed.
    if (ogg_stream_eos(&stream_)) {
      while (ogg_stream_flush(&stream_, &page_) != 0) Append();
    }
  }

  void Append() {
    // The page points into the stream's own buffers, which later calls reuse, so its bytes are
    // copied at once.
    bytes_.append(reinterpret_cast<const char*>(page_.header), static_cast<size_t>(page_.header_len));
    bytes_.append(reinterpret_cast<const char*>(page_.body), static_cast<size_t>(page_.body_len));
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_;
  vorbis_block block_;
  ogg_stream_state stream_;
  ogg_page page_;
  bool started_ = false;
  std::string bytes_;
};

}  // namespace

std::optional<std::string> OggVorbisBytes(const Pcm& pcm, std::string* error) {
  Encoder encoder;
  if (!encoder.Start(pcm)) {
    *error = "the Vorbis encoder takes no " + std::to_string(pcm.channels) + "-channel sound at " +
             std::to_string(pcm.sample_rate) + " Hz";
    return std::nullopt;
  }
  encoder.Write(pcm);
  return std::move(encoder.bytes());
}

}  // namespace tools
