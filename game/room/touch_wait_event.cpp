/*
 * Delays the effects of a plain touch event. OnTap does the first stage and sets m_eWaitStep, and
 * OnUpdate counts down and then calls the inherited ExecEvent. IsCheck runs at the tap, so a
 * needed item is used up before the wait begins, not after it.
 */
#include "game/room/touch_wait_event.h"

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/core/countdown.h"
#include "game/room/play_effect.h"

WL_REGISTER_COMPONENT(TouchWaitEvent, [](auto& t) {
  t.Inherit(TouchEvent::StaticType());
  t.Field("m_PrevErasePartObj", &TouchWaitEvent::m_PrevErasePartObj);
  t.Field("m_PrevVisiblePartObj", &TouchWaitEvent::m_PrevVisiblePartObj);
  t.Field("m_WaitTime", &TouchWaitEvent::m_WaitTime);
  t.Field("m_PreUseSe", &TouchWaitEvent::m_PreUseSe);
  t.Field("m_CheckVisiblePartObj", &TouchWaitEvent::m_CheckVisiblePartObj);
  t.Field("m_InvalidList", &TouchWaitEvent::m_InvalidList);
});

bool TouchWaitEvent::IsCheckListVisible() const {
  for (const auto& object : m_CheckVisiblePartObj) {
    // An entry the scene left empty is skipped; one that was destroyed counts as hidden.
    if (!object.was_set()) continue;
    if (!object || !object->active_self()) return false;
  }
  return true;
}

void TouchWaitEvent::OnTap(const engine::PointerHit&) {
  if (IsChangingView() || !IsCheck()) return;
  HideThenShow(m_PrevErasePartObj, m_PrevVisiblePartObj);
  // The list is tested after the first objects have been hidden and shown, so those changes can
  // decide whether the wait takes place.
  const bool waits = IsCheckListVisible();
  PlayEffect(m_PreUseSe);
  if (!waits) {
    m_eWaitStep = eSTEP_LIST::EXEC;
    return;
  }
  SetActiveAll(m_InvalidList, false);
  m_Time = m_WaitTime;
  m_eWaitStep = eSTEP_LIST::WAIT;
}

void TouchWaitEvent::OnUpdate() {
  switch (m_eWaitStep) {
    case eSTEP_LIST::WAIT:
      if (CountDown(m_Time, engine().time().delta_time())) m_eWaitStep = eSTEP_LIST::EXEC;
      break;
    case eSTEP_LIST::EXEC:
      // The tap targets come back before the effects run, so an effect that hides one of them has
      // the last word.
      SetActiveAll(m_InvalidList, true);
      ExecEvent();
      m_eWaitStep = eSTEP_LIST::NONE;
      break;
    case eSTEP_LIST::NONE:
    case eSTEP_LIST::START:
      break;
  }
  // ExecEvent may have just started the base class's removal fade, which has its own step
  // variable. Without this call a FADE_DELETE object would stay in the scene.
  TouchEvent::OnUpdate();
}
