#pragma once

#include "engine/input/input.h"

namespace engine {

// Hits the enabled 2D colliders of active objects through the main camera; the topmost
// by draw order wins (sorting order, then nearer depth, then later in the hierarchy).
class WorldHitTester : public HitTester {
 public:
  explicit WorldHitTester(Engine& engine) : engine_(engine) {}
  void HitTest(const std::vector<Vec2>& screen_points, std::vector<GameObject*>& hits) override;
  // The centre of the object's first enabled collider.
  std::optional<Vec2> ScreenCenterOf(GameObject& object) override;

 private:
  Engine& engine_;
};

}  // namespace engine
