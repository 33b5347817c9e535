#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {

// How a picture relates to masks: drawn everywhere, or only inside the mask rectangles.
enum class MaskInteraction { None, VisibleInsideMask };

// A picture in the world: drawn by sorting order, then depth (smaller z nearer the
// viewer, on top), then hierarchy order.
class SpriteRenderer : public Component {
 public:
  static const ComponentType& StaticType();

  std::shared_ptr<Sprite> sprite;
  Color color;
  int sorting_order = 0;
  MaskInteraction mask_interaction = MaskInteraction::None;
  Vec2 size{0, 0};  // world units; 0 means the sprite's own size

  // Drawn size in local units (before the object's scale); an axis left at 0 takes the
  // sprite's own size.
  Vec2 DrawnSize() const;
  // For event lists and animation events.
  void SetSortingOrder(int order) { sorting_order = order; }
};

// A rectangle that clips the pictures marked to draw inside masks (the inventory window).
class SpriteMask : public Component {
 public:
  static const ComponentType& StaticType();

  Vec2 size{1, 1};  // local units, centred on the object
  Vec2 offset{0, 0};
};

}  // namespace engine
