#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

namespace engine {

// The root of a UI tree. Its widgets are placed in canvas units: world-like units centred
// on the screen, y up, `reference_height` units tall while the camera has size 5. A larger
// camera (a narrower screen) shows a proportionally larger canvas, so the UI keeps
// fitting the width just like the world does. Canvases draw above the world, by sorting
// order, then hierarchy order.
class Canvas : public Component {
 public:
  static const ComponentType& StaticType();
  static constexpr float kDefaultReferenceHeight = 10;
  // Pixels of the reference canvas over its height (1080 x 1920).
  static constexpr float kReferencePixelHeight = 1920;

  int sorting_order() const { return sorting_order_; }
  void set_sorting_order(int order) { sorting_order_ = order; }
  float plane_distance() const { return plane_distance_; }
  void set_plane_distance(float distance) { plane_distance_ = distance; }
  float reference_height() const { return reference_height_; }
  void set_reference_height(float height) { reference_height_ = height; }

  // The camera the canvas renders through: the bound one, else the main camera
  // (nullptr when the scene has none).
  Camera* camera() const;
  void SetCamera(Camera* camera) { camera_ = camera; }

 private:
  int sorting_order_ = 0;
  Ref<Camera> camera_;
  float plane_distance_ = 100;  // kept for the scenes; a flat canvas has no depth
  float reference_height_ = kDefaultReferenceHeight;
};

}  // namespace engine
