#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// A 2D collider: what taps hit. Only enabled colliders of active objects are hit.
class Collider2D : public Component {
 public:
  static const ComponentType& StaticType();
  Vec2 offset{0, 0};
  virtual bool ContainsWorldPoint(const Vec3& world) const = 0;
};

// A box in local units; a zero size takes the size of the picture on the same object.
class BoxCollider2D : public Collider2D {
 public:
  static const ComponentType& StaticType();
  Vec2 size{0, 0};
  Vec2 EffectiveSize() const;
  bool ContainsWorldPoint(const Vec3& world) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  static const ComponentType& StaticType();
  float radius = 0.5f;
  bool ContainsWorldPoint(const Vec3& world) const override;
};

}  // namespace engine
