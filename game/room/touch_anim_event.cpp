/*
 * Puts three checks before a tap, then runs the inherited event and fires the animation trigger.
 */
#include "game/room/touch_anim_event.h"

#include "engine/data/type_builder.h"

WL_REGISTER_COMPONENT(TouchAnimEvent, [](auto& t) {
  t.Inherit(TouchEvent::StaticType());
  t.Field("m_Animator", &TouchAnimEvent::m_Animator);
  t.Field("m_TriggerName", &TouchAnimEvent::m_TriggerName);
  t.Field("m_CheckAnimList", &TouchAnimEvent::m_CheckAnimList);
});

void TouchAnimEvent::OnFirstFrame() {
  TouchEvent::OnFirstFrame();
  if (!m_Animator) m_Animator = game_object().GetComponent<engine::Animator>();
}

bool TouchAnimEvent::IsAnyCheckAnimPlayed() const {
  for (const auto& other : m_CheckAnimList) {
    // Only the listed events are asked, so this one can run again unless it lists itself.
    if (other && other->m_IsAnim) return true;
  }
  return false;
}

void TouchAnimEvent::OnTap(const engine::PointerHit&) {
  if (IsChangingView() || IsAnyCheckAnimPlayed() || !IsCheck()) return;
  ExecEvent();
  if (!m_TriggerName.empty() && m_Animator) m_Animator->SetTrigger(m_TriggerName);
  // Set even when no trigger was fired, so events that list this one are blocked either way.
  m_IsAnim = true;
}
