#include "engine/input/world_hit_tester.h"

#include "engine/engine.h"
#include "engine/input/collider.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

namespace {

// A collider often sits on an object whose picture is a child, or on a part of a picture.
int SortingOrderOf(const GameObject& object) {
  if (auto* r = object.GetComponentInChildren<SpriteRenderer>()) return r->sorting_order;
  for (const GameObject* o = object.parent(); o; o = o->parent()) {
    if (auto* r = o->GetComponent<SpriteRenderer>()) return r->sorting_order;
  }
  return 0;
}

}  // namespace

GameObject* WorldHitTester::HitTest(float screen_x, float screen_y) {
  Camera* camera = Camera::Main(engine_);
  if (!camera) return nullptr;
  Vec3 world = camera->ScreenToWorld({screen_x, screen_y, 0});
  GameObject* best = nullptr;
  DrawKey best_key;
  auto objects = engine_.scenes().AllObjects();
  for (size_t index = 0; index < objects.size(); ++index) {
    GameObject* object = objects[index];
    if (!object->active_in_hierarchy()) continue;
    bool hit = false;
    for (auto* collider : object->GetComponents<Collider2D>()) {
      if (collider->IsActiveAndEnabled() && collider->ContainsWorldPoint(world)) hit = true;
    }
    if (!hit) continue;
    // The same order the pictures are drawn in: the last one drawn is the one on top.
    DrawKey key{SortingOrderOf(*object), object->position().z, index};
    if (!best || DrawKey::DrawsBefore(best_key, key)) {
      best = object;
      best_key = key;
    }
  }
  return best;
}

std::optional<Vec2> WorldHitTester::ScreenCenterOf(GameObject& object) {
  Camera* camera = Camera::Main(engine_);
  if (!camera) return std::nullopt;
  for (auto* collider : object.GetComponents<Collider2D>()) {
    if (!collider->IsActiveAndEnabled()) continue;
    Vec3 world = object.TransformPoint({collider->offset.x, collider->offset.y, 0});
    Vec3 screen = camera->WorldToScreen(world);
    return Vec2{screen.x, screen.y};
  }
  return std::nullopt;
}

}  // namespace engine
