#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;

  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  bool operator==(const Vec3&) const = default;

  static Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
};

// Colour with alpha, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // x, y: lower-left corner
  bool Contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

// `value` kept within [low, high]; NaN, which std::clamp passes through, becomes `low`.
inline float ClampFinite(float value, float low, float high) {
  if (std::isnan(value)) return low;
  return value < low ? low : (value > high ? high : value);
}

// A colour channel of 0..1 as a byte 0..255, rounded; NaN as 0.
inline std::uint8_t ChannelByte(float value) {
  return static_cast<std::uint8_t>(ClampFinite(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

inline constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

}  // namespace engine
