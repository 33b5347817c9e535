#pragma once

#include "engine/core/component.h"

// Idle motion that is only there for looks (sparkles, drifting motes, shakes): when the
// player has asked for less motion, the animators on its object and below stand still
// from the moment it shows.
class StillWhenReducedMotion : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

 protected:
  void OnEnable() override;
};
