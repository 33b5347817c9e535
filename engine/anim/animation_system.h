#pragma once

#include "engine/engine.h"

namespace engine {

// The animation phase of the frame: advances every active-and-enabled Animator of the
// loaded scenes, in hierarchy order, by the scaled frame time.
class AnimationSystem : public FrameSystem {
 public:
  void Run(Engine& engine) override;
};

// Adds the animation system to the engine's animation phase.
void InstallAnimationSystem(Engine& engine);

}  // namespace engine
