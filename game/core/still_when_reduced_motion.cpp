/*
 * Each time the component is enabled, the reduce-motion setting is read afresh and applied to the
 * animators, inactive ones included; without common data they are enabled.
 */
#include "game/core/still_when_reduced_motion.h"

#include "engine/anim/animator.h"
#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/screens/screen_flow.h"

WL_REGISTER_COMPONENT(StillWhenReducedMotion, [](auto&) {});

void StillWhenReducedMotion::OnEnable() {
  const CommonData* common = FindCommonData(engine());
  const bool still = common && common->is_reduce_motion();
  for (engine::Animator* animator : game_object().GetComponentsInChildren<engine::Animator>(true)) {
    animator->SetEnabled(!still);
  }
}
