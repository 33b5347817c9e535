/*
 * Builds the world part of a frame's draw list: collects the visible sprite renderers with their
 * sort keys, sorts them, then turns each into a screen quad. WorldToScreenQuad does the geometry
 * for pictures and masks alike, and whatever has no area on screen is left out. entries_ holds
 * plain pointers to renderers that are collected and used within a single Run. Without an active
 * camera the list stays empty and the clear colour is black.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

namespace {

// Axis-aligned screen rectangle of a mask: the bounds of its rectangle on screen.
bool MaskClip(const Camera& camera, const SpriteMask& mask, ClipRect& clip) {
  // offset is the centre of the mask, and x, y of the rectangle its lower left corner: offset 0, 0
  // and size 4 by 2 give -2, -1, 4, 2.
  Rect local{mask.offset.x - mask.size.x / 2, mask.offset.y - mask.size.y / 2, mask.size.x, mask.size.y};
  std::array<Vec2, 4> corners;
  if (!RenderSystem::WorldToScreenQuad(camera, mask.game_object(), local, corners)) return false;
  float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
  for (const Vec2& c : corners) {
    left = std::min(left, c.x);
    right = std::max(right, c.x);
    top = std::min(top, c.y);
    bottom = std::max(bottom, c.y);
  }
  clip.x = static_cast<int>(std::lround(left));
  clip.y = static_cast<int>(std::lround(top));
  // The width comes from the rounded edges, so the right edge lands on its own nearest pixel: 10.4
  // to 20.6 becomes 10 to 21, 11 wide, where rounding the width of 10.2 would give 10.
  clip.w = static_cast<int>(std::lround(right)) - clip.x;
  clip.h = static_cast<int>(std::lround(bottom)) - clip.y;
  return clip.w > 0 && clip.h > 0;
}

// The nearest enabled mask on the object or one of its ancestors.
const SpriteMask* NearestMask(const GameObject& object) {
  // The search starts at the object itself and climbs to the root, so its own mask wins over one
  // on a parent.
  for (const GameObject* o = &object; o; o = o->parent()) {
    for (size_t i = 0; i < o->component_count(); ++i) {
      auto* mask = o->component(i)->As<SpriteMask>();
      if (mask && mask->enabled()) return mask;
    }
  }
  return nullptr;
}

}  // namespace

// Equal keys give false both ways, as std::sort requires of its comparison.
bool DrawKey::DrawsBefore(const DrawKey& a, const DrawKey& b) {
  if (a.sorting_order != b.sorting_order) return a.sorting_order < b.sorting_order;
  if (a.z != b.z) return a.z > b.z;
  return a.hierarchy_index < b.hierarchy_index;
}

bool RenderSystem::WorldToScreenQuad(const Camera& camera, const GameObject& object, const Rect& local,
                                     std::array<Vec2, 4>& corners) {
  const Vec3 position = object.position();
  const Vec3 scale = object.lossy_scale();
  const float radians = object.rotation() * kDegToRad;
  const float cos_r = std::cos(radians), sin_r = std::sin(radians);
  // World y points up, so the top corners are those at local.y + local.h.
  const Vec2 local_corners[4] = {{local.x, local.y + local.h},
                                 {local.x + local.w, local.y + local.h},
                                 {local.x + local.w, local.y},
                                 {local.x, local.y}};
  for (int i = 0; i < 4; ++i) {
    // Scale comes first, then rotation, then position; another order would skew or shift the
    // result. At 90 degrees the point 1, 0 turns to 0, 1.
    float x = local_corners[i].x * scale.x, y = local_corners[i].y * scale.y;
    Vec3 world{position.x + x * cos_r - y * sin_r, position.y + x * sin_r + y * cos_r, position.z};
    Vec3 screen = camera.WorldToScreen(world);
    corners[i] = {screen.x, screen.y};
  }
  // Cross product of the two edges that leave the first corner. It is zero when a scale is 0, and
  // its sign flips for a mirrored picture, so only the size is compared.
  float twice_area = (corners[1].x - corners[0].x) * (corners[3].y - corners[0].y) -
                     (corners[3].x - corners[0].x) * (corners[1].y - corners[0].y);
  return std::abs(twice_area) > 1e-6f;
}

int RenderSystem::SortingOrderFor(const GameObject& object) {
  auto* renderer = object.GetComponent<SpriteRenderer>();
  return renderer ? renderer->sorting_order : 0;
}

void RenderSystem::Run(Engine& engine) {
  DrawList& list = engine.draw_list();
  list.quads.clear();
  Camera* camera = Camera::Main(engine);
  // Set before the early return, so that a frame without a camera does not keep the previous
  // background.
  list.clear = camera ? camera->background : Color{0, 0, 0, 1};
  if (!camera) return;

  entries_.clear();
  size_t index = 0;
  for (GameObject* object : engine.scenes().AllObjects()) {
    // Counted before inactive objects are skipped, so the index is the object's place among all
    // objects.
    ++index;
    if (!object->active_in_hierarchy()) continue;
    for (size_t i = 0; i < object->component_count(); ++i) {
      auto* renderer = object->component(i)->As<SpriteRenderer>();
      if (!renderer || !renderer->IsActiveAndEnabled() || !renderer->sprite || !renderer->sprite->image ||
          renderer->color.a <= 0) {
        continue;
      }
      entries_.push_back({{renderer->sorting_order, object->position().z, index}, renderer});
    }
  }
  std::sort(entries_.begin(), entries_.end(),
            [](const Entry& a, const Entry& b) { return DrawKey::DrawsBefore(a.key, b.key); });

  for (const Entry& entry : entries_) {
    const SpriteRenderer& renderer = *entry.renderer;
    const Sprite& sprite = *renderer.sprite;
    DrawQuad quad;
    if (renderer.mask_interaction == MaskInteraction::VisibleInsideMask) {
      // Outside every mask a masked picture shows nowhere.
      const SpriteMask* mask = NearestMask(renderer.game_object());
      // MaskClip writes straight into quad.clip; a mask that covers no whole pixel after rounding
      // hides the picture altogether.
      if (!mask || !MaskClip(*camera, *mask, quad.clip)) continue;
      quad.clipped = true;
    }
    Vec2 size = renderer.DrawnSize();
    // The pivot is a fraction of the drawn size and lands on the object's position: pivot 0.5, 0.5
    // with size 2 by 4 gives -1, -2, 2, 4.
    Rect local{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y, size.x, size.y};
    if (!WorldToScreenQuad(*camera, renderer.game_object(), local, quad.corners)) continue;
    quad.image = sprite.image;
    quad.source = sprite.rect;
    quad.color = renderer.color;
    list.quads.push_back(std::move(quad));
  }
}

void InstallRenderSystem(Engine& engine) { engine.AddSystem(FramePhase::Render, std::make_unique<RenderSystem>()); }

}  // namespace engine
