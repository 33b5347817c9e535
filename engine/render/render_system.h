#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/engine.h"

namespace engine {

class Camera;
class SpriteRenderer;

// Where a picture falls in the draw order: sorting order first, then depth (smaller z is
// nearer the viewer and drawn later), then hierarchy order (later drawn later).
struct DrawKey {
  int sorting_order = 0;
  float z = 0;
  size_t hierarchy_index = 0;

  // True when `a` is drawn before `b`, i.e. under it.
  static bool DrawsBefore(const DrawKey& a, const DrawKey& b);
};

// Starts the frame's draw list: clears it, takes the main camera's background and adds
// the world's pictures in draw order. Systems registered after it in the render phase
// (the UI) append their quads on top.
class RenderSystem : public FrameSystem {
 public:
  void Run(Engine& engine) override;

  // Screen corners (top-left, top-right, bottom-right, bottom-left) of a rectangle in the
  // local units of `object`, with its world position, scale and rotation. False when the
  // rectangle has no area on screen.
  static bool WorldToScreenQuad(const Camera& camera, const GameObject& object, const Rect& local,
                                std::array<Vec2, 4>& corners);
  // The sorting order of the picture on `object`, 0 without one.
  static int SortingOrderFor(const GameObject& object);

 private:
  struct Entry {
    DrawKey key;
    const SpriteRenderer* renderer;
  };

  std::vector<Entry> entries_;  // kept between frames to save the allocation
};

// Registers the RenderSystem in the render phase; the engine calls it when it is built.
void InstallRenderSystem(Engine& engine);

}  // namespace engine
