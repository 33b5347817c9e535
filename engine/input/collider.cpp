/*
 * Describes the colliders' data fields and tests points against their shapes. A world point is
 * first brought into the object's local space, so the object's own transform needs no handling in
 * the shape tests.
 */
#include "engine/input/collider.h"

#include "engine/core/game_object.h"
#include "engine/data/type_builder.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

WL_REGISTER_ABSTRACT_COMPONENT(Collider2D, [](auto& t) { t.Field("offset", &Collider2D::offset); });

WL_REGISTER_COMPONENT(BoxCollider2D, [](auto& t) {
  t.Inherit(Collider2D::StaticType());
  t.NonNegativeField("size", &BoxCollider2D::size);
});

WL_REGISTER_COMPONENT(CircleCollider2D, [](auto& t) {
  t.Inherit(Collider2D::StaticType());
  t.NonNegativeField("radius", &CircleCollider2D::radius);
});

Vec2 BoxCollider2D::EffectiveSize() const {
  // Both sides must be positive, so (2, 0) takes the whole picture size, not just the missing
  // height.
  if (size.x > 0 && size.y > 0) return size;
  if (auto* renderer = game_object().GetComponent<SpriteRenderer>()) return renderer->DrawnSize();
  return size;
}

bool BoxCollider2D::ContainsWorldPoint(const Vec3& world) const {
  Vec3 local = game_object().InverseTransformPoint(world);
  Vec2 s = EffectiveSize();
  // The edges count as inside: offset 1 and width 2 cover 0 to 2.
  return local.x >= offset.x - s.x / 2 && local.x <= offset.x + s.x / 2 && local.y >= offset.y - s.y / 2 &&
         local.y <= offset.y + s.y / 2;
}

bool CircleCollider2D::ContainsWorldPoint(const Vec3& world) const {
  Vec3 local = game_object().InverseTransformPoint(world);
  float dx = local.x - offset.x, dy = local.y - offset.y;
  // Comparing squares avoids a root. With radius 0.5, (0.3, 0.3) gives 0.18 against 0.25 and hits;
  // (0.4, 0.4) gives 0.32 and misses.
  return dx * dx + dy * dy <= radius * radius;
}

}  // namespace engine
