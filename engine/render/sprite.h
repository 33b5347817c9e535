#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace engine {

class Resources;

// A picture loaded from a PNG (or QOI): the Parts look pictures up by sprite name and texture name.
struct Sprite {
  static constexpr const char* kResourceKind = "sprite";
  static constexpr bool kKeepLoaded = false;
  // The reference canvas is 1080 pixels for 5.625 world units.
  static constexpr float kDefaultPixelsPerUnit = 192.0f;
  // The half-size set: "<name>@half" beside each picture, at 96 pixels per unit. Windows
  // up to this many pixels high use it.
  static constexpr const char* kHalfSizeSuffix = "@half";
  static constexpr int kHalfSizeMaxScreenHeight = 1200;

  std::string name;          // sprite name
  std::string texture_name;  // name of the texture (file) it comes from
  std::string path;          // resource path it was loaded from
  std::shared_ptr<const Image> image;
  Rect rect;  // pixels of `image`, x and y from its top-left
  float pixels_per_unit = kDefaultPixelsPerUnit;
  Vec2 pivot{0.5f, 0.5f};  // 0..1 of the rect, from its lower-left

  float world_width() const { return rect.w / pixels_per_unit; }
  float world_height() const { return rect.h / pixels_per_unit; }

  static std::shared_ptr<Sprite> LoadResource(Resources& resources, const std::string& path, std::string* error);
};

}  // namespace engine
