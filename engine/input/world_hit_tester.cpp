#include "engine/input/world_hit_tester.h"

#include <algorithm>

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

void WorldHitTester::HitTest(const std::vector<Vec2>& screen_points, std::vector<GameObject*>& hits) {
  Camera* camera = Camera::Main(engine_);
  if (!camera) return;
  // The objects with a collider that takes presses, in scene order.
  struct Target {
    GameObject* object;
    std::vector<Collider2D*> colliders;
    // The same order the pictures are drawn in: the last one drawn is the one on top.
    DrawKey key;
  };
  std::vector<Target> targets;
  auto objects = engine_.scenes().AllObjects();
  for (size_t index = 0; index < objects.size(); ++index) {
    GameObject* object = objects[index];
    if (!object->active_in_hierarchy()) continue;
    std::vector<Collider2D*> colliders;
    for (auto* collider : object->GetComponents<Collider2D>()) {
      if (collider->IsActiveAndEnabled()) colliders.push_back(collider);
    }
    if (colliders.empty()) continue;
    targets.push_back({object, std::move(colliders), DrawKey{SortingOrderOf(*object), object->position().z, index}});
  }
  for (size_t i = 0; i < screen_points.size(); ++i) {
    if (hits[i]) continue;
    Vec3 world = camera->ScreenToWorld({screen_points[i].x, screen_points[i].y, 0});
    const Target* best = nullptr;
    for (const Target& t : targets) {
      bool hit = std::any_of(t.colliders.begin(), t.colliders.end(),
                             [&](const Collider2D* c) { return c->ContainsWorldPoint(world); });
      if (hit && (!best || DrawKey::DrawsBefore(best->key, t.key))) best = &t;
    }
    if (best) hits[i] = best->object;
  }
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
