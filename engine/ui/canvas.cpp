/*
 * Registers the canvas's scene fields and picks the camera whose size scales the canvas.
 */
#include "engine/ui/canvas.h"

#include "engine/data/type_builder.h"
#include "engine/engine.h"

namespace engine {

WL_REGISTER_COMPONENT(Canvas, [](auto& t) {
  t.Field("sortingOrder", &Canvas::sorting_order_);
  t.Field("camera", &Canvas::camera_);
  t.Field("planeDistance", &Canvas::plane_distance_);
  t.Field("referenceHeight", &Canvas::reference_height_);
});

Camera* Canvas::camera() const {
  // Looked up on every call, so a newly bound camera counts at once.
  if (Camera* bound = camera_.get()) return bound;
  return Camera::Main(engine());
}

}  // namespace engine
