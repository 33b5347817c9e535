#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace engine {

// A clip rectangle in screen pixels (origin top-left).
struct ClipRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// One textured (or, without an image, plain) quad in screen pixels. Corners go
// top-left, top-right, bottom-right, bottom-left of the source rectangle, so any
// rotation and scale is already applied.
struct DrawQuad {
  std::shared_ptr<const Image> image;  // empty: a plain quad in `color`
  Rect source;                          // pixels of `image`; x, y from its top-left
  std::array<Vec2, 4> corners;
  Color color;  // multiplies the picture, alpha included
  bool clipped = false;
  ClipRect clip;
};

// Everything one frame shows, in drawing order; both backends draw exactly this.
struct DrawList {
  int width = 0;
  int height = 0;
  Color clear{0, 0, 0, 1};
  std::vector<DrawQuad> quads;
};

}  // namespace engine
