#include "game/inventory/press_event.h"

void PressEvent::Invoke(bool isPress) const {
  // Copies: a call or a listener may change the event's owner.
  auto calls_now = calls.calls;
  for (auto& call : calls_now) {
    const bool takes_bool = call.component_name == "GameObject" || (call.op && call.op->arg == engine::ArgKind::Bool);
    if (takes_bool) call.arg = isPress;
    call.Invoke();
  }
  auto listeners_now = listeners_;
  for (auto& listener : listeners_now) listener(isPress);
}
