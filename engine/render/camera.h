#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// An orthographic camera: `orthographic_size` is half the visible height in world units.
class Camera : public Component {
 public:
  static const ComponentType& StaticType();

  float orthographic_size = 5;
  Color background{0, 0, 0, 1};

  // Screen pixels (origin top-left) to world and back, for the engine's screen size.
  Vec3 ScreenToWorld(const Vec3& screen) const;
  Vec3 WorldToScreen(const Vec3& world) const;
  // Half extents of the view in world units.
  float half_height() const { return orthographic_size; }
  float half_width() const;

  // The scene's main camera: the first active camera on an object named "Main Camera",
  // else the first active camera; nullptr when there is none.
  static Camera* Main(Engine& engine);
};

}  // namespace engine
