#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace testing_support {

// The plain colours the drawing tests paint with.
inline constexpr engine::Color kRed{1, 0, 0, 1};
inline constexpr engine::Color kGreen{0, 1, 0, 1};
inline constexpr engine::Color kBlue{0, 0, 1, 1};
inline constexpr engine::Color kYellow{1, 1, 0, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kBlack{0, 0, 0, 1};

// A picture of `width` x `height` whose pixels `fill(x, y, rgba)` writes.
template <class Fill>
engine::Image ImageOf(int width, int height, Fill fill) {
  engine::Image image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) fill(x, y, image.Pixel(x, y));
  }
  return image;
}

// A picture of one colour throughout.
inline engine::Image SolidImage(int width, int height, engine::Color c) {
  return ImageOf(width, height, [&](int, int, std::uint8_t* p) {
    p[0] = engine::ChannelByte(c.r);
    p[1] = engine::ChannelByte(c.g);
    p[2] = engine::ChannelByte(c.b);
    p[3] = engine::ChannelByte(c.a);
  });
}

// The red, green and blue of one pixel, for readable expectations.
inline std::vector<int> RgbAt(const engine::Image& image, int x, int y) {
  const std::uint8_t* p = image.Pixel(x, y);
  return {p[0], p[1], p[2]};
}

// Red by column, green by row: every pixel differs, so a wrong source rectangle or a flip
// shows.
inline engine::Image GradientImage(int width, int height, std::uint8_t blue) {
  return ImageOf(width, height, [&](int x, int y, std::uint8_t* p) {
    p[0] = static_cast<std::uint8_t>(x * 255 / (width - 1));
    p[1] = static_cast<std::uint8_t>(y * 255 / (height - 1));
    p[2] = blue;
    p[3] = 255;
  });
}

}  // namespace testing_support
