#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class CatPieceManager;

// On the effect made when a cat piece is picked up: the effect's animation calls AddNum,
// which counts the piece, starts the all-pieces effect after the last one and removes the
// effect a moment later.
class PieceGetEvent : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  // For the effect's animation. Without a counter nothing is counted and the effect stays.
  void AddNum();

  // Set by the bar when it makes the effect; not stored with the template.
  engine::Ref<CatPieceManager> m_CatPieceManager;
  int32_t m_No = 0;  // piece number, 0 to 4
  float m_DestroyTime = 1;
  engine::Ref<engine::GameObject> m_AllPieceGetEffect;
};
