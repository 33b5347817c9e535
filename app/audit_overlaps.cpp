#include "app/audit_overlaps.h"

#include <optional>
#include <vector>

#include "engine/input/collider.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace app {

namespace {

// Coarser than the size survey: an overlap that matters is a finger wide.
constexpr int kOverlapSampleStep = 9;

struct Target {
  engine::GameObject* object;
  engine::DrawKey key;  // of its own picture
};

// Where the target's own picture (on it or a child of it) is drawn; none without one.
std::optional<engine::DrawKey> PictureKey(engine::GameObject& object, size_t index) {
  auto* renderer = object.GetComponentInChildren<engine::SpriteRenderer>();
  if (!renderer || !renderer->sprite) return std::nullopt;
  return engine::DrawKey{renderer->sorting_order, renderer->game_object().position().z, index};
}

}  // namespace

void OverlapSurvey::Measure(engine::Engine& engine) {
  engine::Camera* camera = engine::Camera::Main(engine);
  if (!camera) return;
  std::vector<Target> targets;
  auto objects = engine.scenes().AllObjects();
  for (size_t i = 0; i < objects.size(); ++i) {
    engine::GameObject* o = objects[i];
    if (!o->active_in_hierarchy() || !o->GetComponent<engine::Collider2D>() || !engine::Input::FindReceiver(o)) {
      continue;
    }
    if (auto key = PictureKey(*o, i)) targets.push_back({o, *key});
  }
  auto screen = engine.screen_size();
  for (int y = kOverlapSampleStep / 2; y < screen.height; y += kOverlapSampleStep) {
    for (int x = kOverlapSampleStep / 2; x < screen.width; x += kOverlapSampleStep) {
      engine::Vec3 world = camera->ScreenToWorld({static_cast<float>(x), static_cast<float>(y), 0});
      const Target* top = nullptr;
      int under_point = 0;
      for (auto& t : targets) {
        bool inside = false;
        for (auto* c : t.object->GetComponents<engine::Collider2D>()) {
          inside = inside || (c->IsActiveAndEnabled() && c->ContainsWorldPoint(world));
        }
        if (!inside) continue;
        ++under_point;
        if (!top || engine::DrawKey::DrawsBefore(top->key, t.key)) top = &t;
      }
      if (under_point < 2) continue;
      engine::GameObject* hit = engine.input().Pick(static_cast<float>(x), static_cast<float>(y));
      // A widget in front (the bar, a menu) takes the tap for both: no room overlap.
      if (!hit || hit->GetComponent<engine::Collider2D>() == nullptr) continue;
      if (hit != top->object && !top->object->IsAncestorOf(hit)) wrong_.insert({top->object->Path(), hit->Path()});
    }
  }
}

void OverlapSurvey::Report(AuditReport& report) const {
  for (auto& [drawn, hit] : wrong_) {
    report.Add(AuditReport::Mark::Fail, "overlap", drawn, "drawn on top, but a tap there hits " + hit);
  }
}

}  // namespace app
