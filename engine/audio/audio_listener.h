#pragma once

#include "engine/core/component.h"

namespace engine {

// Marks where the scene is heard from. Sound is not placed in space, so it only tells
// the game whether a scene has an enabled listener.
class AudioListener : public Component {
 public:
  static const ComponentType& StaticType();
};

}  // namespace engine
