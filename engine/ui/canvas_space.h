#pragma once

#include <array>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/platform/backend.h"
#include "engine/ui/canvas.h"

namespace engine {

// Converts between screen pixels (origin top-left, y down) and the units of a canvas and
// of the widgets under it. Drawing and hit-testing both go through it, so what is drawn
// is what is hit.
class CanvasSpace {
 public:
  CanvasSpace(const Canvas& canvas, ScreenSize screen);
  // The space of the canvas a widget belongs to (its nearest canvas); none without one.
  static std::optional<CanvasSpace> Of(const GameObject& widget, ScreenSize screen);

  const Canvas& canvas() const { return *canvas_; }
  // Screen pixels per canvas unit.
  float pixels_per_unit() const { return pixels_per_unit_; }

  Vec2 CanvasToScreen(Vec2 canvas) const;
  Vec2 ScreenToCanvas(Vec2 screen) const;
  // Points in an object's local units; the object's transform counts from the canvas
  // object down, so where the canvas object itself sits in the world does not matter.
  Vec2 LocalToScreen(const GameObject& object, Vec2 local) const;
  Vec2 ScreenToLocal(const GameObject& object, Vec2 screen) const;
  // Corners of a local rectangle on screen: top-left, top-right, bottom-right, bottom-left.
  std::array<Vec2, 4> RectToScreen(const GameObject& object, const Rect& local) const;
  bool RectContains(const GameObject& object, const Rect& local, Vec2 screen) const;

 private:
  const Canvas* canvas_;
  float pixels_per_unit_;
  Vec2 screen_center_;
};

// A rectangle of `size` centred on the origin.
inline Rect CenteredRect(Vec2 size) { return {-size.x / 2, -size.y / 2, size.x, size.y}; }

}  // namespace engine
