#pragma once

#include <chrono>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

// A component with a little per-frame work, as game components have.
class BenchSpinner : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  float m_Speed = 1;
  float m_Angle = 0;

 protected:
  void OnUpdate() override;
};

// "objects: [...]" with `count` objects of three components each, in rows of ten children.
std::string MakeBenchScene(int count);

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
