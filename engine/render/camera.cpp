/*
 * Converts between screen pixels and world units and picks the camera to draw with. Both
 * conversions centre on the game object's position and take one scale for x and y from the screen
 * height, so a wider screen shows more at the sides. They undo each other while height and
 * orthographic_size are above zero; z passes through unchanged.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/data/type_builder.h"
#include "engine/engine.h"

namespace engine {

WL_REGISTER_COMPONENT(Camera, [](auto& t) {
  t.Field("orthographicSize", &Camera::orthographic_size);
  t.Field("background", &Camera::background);
});

float Camera::half_width() const {
  ScreenSize s = engine().screen_size();
  return s.height > 0 ? orthographic_size * static_cast<float>(s.width) / static_cast<float>(s.height) : 0;
}

Vec3 Camera::ScreenToWorld(const Vec3& screen) const {
  ScreenSize s = engine().screen_size();
  Vec3 centre = game_object().position();
  // Size 5 on a 1000 pixel high screen gives 10 / 1000 = 0.01 units a pixel. Screen y grows
  // downward and world y upward, hence the minus below.
  float units_per_pixel = s.height > 0 ? 2 * orthographic_size / static_cast<float>(s.height) : 0;
  return {centre.x + (screen.x - s.width / 2.0f) * units_per_pixel,
          centre.y - (screen.y - s.height / 2.0f) * units_per_pixel, screen.z};
}

Vec3 Camera::WorldToScreen(const Vec3& world) const {
  ScreenSize s = engine().screen_size();
  Vec3 centre = game_object().position();
  float pixels_per_unit = orthographic_size > 0 ? static_cast<float>(s.height) / (2 * orthographic_size) : 0;
  return {s.width / 2.0f + (world.x - centre.x) * pixels_per_unit,
          s.height / 2.0f - (world.y - centre.y) * pixels_per_unit, world.z};
}

Camera* Camera::Main(Engine& engine) {
  Camera* first = nullptr;
  for (Camera* camera : engine.scenes().FindObjectsOfType<Camera>()) {
    if (!camera->IsActiveAndEnabled()) continue;
    if (camera->game_object().name() == "Main Camera") return camera;
    if (!first) first = camera;
  }
  return first;
}

}  // namespace engine
