#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

struct Image;

// Where the pixels of a picture read from a file come from: decoded when first asked for,
// and again after they were let go (a texture holds them meanwhile).
struct PixelSource {
  // Decodes the file into `into` (its size already known); false and an error on failure.
  std::function<bool(Image& into, std::string* error)> decode;
  std::mutex mutex;
  std::string error;  // of the last failed decode
};

// A decoded picture: 8-bit RGBA, rows top to bottom, not premultiplied. A picture opened
// from a file knows its size at once and decodes its pixels on first use.
struct Image {
  int width = 0;
  int height = 0;
  // Empty until decoded for a picture with a source; filled through pixels().
  mutable std::vector<std::uint8_t> rgba;
  std::shared_ptr<PixelSource> source;

  bool empty() const { return width <= 0 || height <= 0; }
  std::uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const std::uint8_t* Pixel(int x, int y) const { return &pixels()[(static_cast<size_t>(y) * width + x) * 4]; }

  // The pixels, decoded first when they are not in memory (any thread; callers wait while
  // another thread decodes the same picture). Empty when decoding failed: see decode_error().
  const std::vector<std::uint8_t>& pixels() const;
  // Whether pixels() would decode first.
  bool needs_decoding() const;
  // Lets the pixels go when they can be decoded again; only while nobody reads them.
  void ReleasePixels() const;
  std::string decode_error() const;
};

// Decodes the pictures that need it, several at a time.
void DecodeInParallel(const std::vector<const Image*>& images);

}  // namespace engine
