/*
 * Turns canvas units into screen pixels and back. The constructor works out one scale and the
 * screen's centre from the canvas, its camera and the screen size, and the conversions build on
 * those two. Points local to an object pass through world space and the canvas object's own space
 * on the way. The scale is a snapshot: a space made before the camera or screen changes keeps the
 * old one.
 */
#include "engine/ui/canvas_space.h"

namespace engine {

namespace {

constexpr float kReferenceCameraSize = 5;

float CameraSize(const Canvas& canvas) {
  const Camera* camera = canvas.camera();
  // A missing camera or a size of 0 or less counts as the reference size, so the scale is never
  // divided by a zero height.
  return camera && camera->orthographic_size > 0 ? camera->orthographic_size : kReferenceCameraSize;
}

}  // namespace

CanvasSpace::CanvasSpace(const Canvas& canvas, ScreenSize screen)
    : canvas_(&canvas), screen_center_{screen.width / 2.0f, screen.height / 2.0f} {
  float reference = canvas.reference_height() > 0 ? canvas.reference_height() : Canvas::kDefaultReferenceHeight;
  // Reference height 10 and camera size 5 show 10 units, 192 pixels each on a 1920-pixel-high
  // screen; size 10 shows 20 units at 96.
  float visible_height = reference * CameraSize(canvas) / kReferenceCameraSize;
  pixels_per_unit_ = static_cast<float>(screen.height) / visible_height;
}

std::optional<CanvasSpace> CanvasSpace::Of(const GameObject& widget, ScreenSize screen) {
  const Canvas* canvas = widget.GetComponentInParent<Canvas>();
  if (!canvas) return std::nullopt;
  return CanvasSpace(*canvas, screen);
}

Vec2 CanvasSpace::CanvasToScreen(Vec2 canvas) const {
  return {screen_center_.x + canvas.x * pixels_per_unit_, screen_center_.y - canvas.y * pixels_per_unit_};
}

Vec2 CanvasSpace::ScreenToCanvas(Vec2 screen) const {
  return {(screen.x - screen_center_.x) / pixels_per_unit_, (screen_center_.y - screen.y) / pixels_per_unit_};
}

Vec2 CanvasSpace::LocalToScreen(const GameObject& object, Vec2 local) const {
  Vec3 world = object.TransformPoint({local.x, local.y, 0});
  Vec3 canvas = canvas_->game_object().InverseTransformPoint(world);
  return CanvasToScreen({canvas.x, canvas.y});
}

Vec2 CanvasSpace::ScreenToLocal(const GameObject& object, Vec2 screen) const {
  Vec2 canvas = ScreenToCanvas(screen);
  // A pixel has no depth, so the point is taken on the canvas object's z = 0 plane.
  Vec3 world = canvas_->game_object().TransformPoint({canvas.x, canvas.y, 0});
  Vec3 local = object.InverseTransformPoint(world);
  return {local.x, local.y};
}

std::array<Vec2, 4> CanvasSpace::RectToScreen(const GameObject& object, const Rect& local) const {
  float left = local.x, right = local.x + local.w;
  float bottom = local.y, top = local.y + local.h;
  return {LocalToScreen(object, {left, top}), LocalToScreen(object, {right, top}),
          LocalToScreen(object, {right, bottom}), LocalToScreen(object, {left, bottom})};
}

bool CanvasSpace::RectContains(const GameObject& object, const Rect& local, Vec2 screen) const {
  // Tested against the quad as drawn: a rectangle scaled to nothing covers nothing, and
  // a mirrored one still covers its picture.
  auto corners = RectToScreen(object, local);
  float area = 0;
  bool any_positive = false, any_negative = false;
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vec2& a = corners[i];
    const Vec2& b = corners[(i + 1) % corners.size()];
    // The sign tells on which side of the edge from a to b the point lies. A point on the line
    // gives 0 and sets neither flag, so the border counts as inside.
    float edge = (b.x - a.x) * (screen.y - a.y) - (b.y - a.y) * (screen.x - a.x);
    any_positive |= edge > 0;
    any_negative |= edge < 0;
    area += a.x * b.y - b.x * a.y;
  }
  return area != 0 && !(any_positive && any_negative);
}

}  // namespace engine
