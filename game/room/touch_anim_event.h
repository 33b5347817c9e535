#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "game/room/touch_event.h"

// A touch event that also sets a trigger on an animation controller, and refuses taps
// once any of a list of other animated events has played (so two animations that would
// fight over the same part never both run). Failed conditions are ignored silently.
class TouchAnimEvent : public TouchEvent {
 public:
  static const engine::ComponentType& StaticType();

  // Scene data. Without a controller the object's own is taken at set-up.
  engine::Ref<engine::Animator> m_Animator;
  std::string m_TriggerName;
  std::vector<engine::Ref<TouchAnimEvent>> m_CheckAnimList;

  // Set once this event has run; never cleared by the game.
  bool m_IsAnim = false;

 protected:
  void OnFirstFrame() override;
  void OnTap(const engine::PointerHit& hit) override;

 private:
  bool IsAnyCheckAnimPlayed() const;
};
