#include "engine/anim/animation_system.h"

#include "engine/anim/animator.h"

namespace engine {

void AnimationSystem::Run(Engine& engine) {
  const float dt = engine.time().delta_time();
  if (dt <= 0) return;
  // Events may create, deactivate or destroy objects: work through a snapshot of weak
  // references and skip whatever stopped meanwhile.
  std::vector<Ref<Animator>> animators;
  for (Animator* animator : engine.scenes().FindObjectsOfType<Animator>()) animators.emplace_back(animator);
  for (auto& ref : animators) {
    Animator* animator = ref.get();
    if (animator && animator->IsActiveAndEnabled()) animator->Advance(dt);
  }
}

void InstallAnimationSystem(Engine& engine) {
  engine.AddSystem(FramePhase::Animation, std::make_unique<AnimationSystem>());
}

}  // namespace engine
