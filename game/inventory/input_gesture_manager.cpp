/*
 * Routes each frame's pointer events to registered receivers. A touch going down is offered along
 * the ordered list, and the first taker is stored with the touch; its later events go straight
 * there, even if the receiver has been unregistered meanwhile. A receiver is held as a component
 * reference beside a plain gesture pointer to the same object, and the reference is tested before
 * the pointer is followed, since the component may have been destroyed.
 */
#include "game/inventory/input_gesture_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/safe_call.h"
#include "engine/data/type_builder.h"

WL_REGISTER_COMPONENT(InputGestureManager, [](auto&) {});

void InputGestureManager::RegisterGesture(InputGesture* gesture) {
  // A cast across to the other base class; it gives null for a null gesture or one that is no
  // component.
  auto* component = dynamic_cast<engine::Component*>(gesture);
  if (!component) {
    engine().log().Warning("InputGestureManager: a gesture receiver must be a component");
    return;
  }
  // Removing it first makes a second registration move the receiver instead of listing it twice,
  // and clears out destroyed ones.
  UnregisterGesture(gesture);
  // Inserts before the first higher Order, so receivers of equal Order keep the order in which
  // they registered.
  auto it = std::find_if(m_Receivers.begin(), m_Receivers.end(), [gesture](const Receiver& r) {
    return r.component && r.gesture->Order() > gesture->Order();
  });
  m_Receivers.insert(it, Receiver{engine::Ref<engine::Component>(component), gesture});
}

void InputGestureManager::UnregisterGesture(InputGesture* gesture) {
  std::erase_if(m_Receivers, [gesture](const Receiver& r) { return !r.component || r.gesture == gesture; });
}

std::vector<InputGesture*> InputGestureManager::receivers() const {
  std::vector<InputGesture*> out;
  for (auto& r : m_Receivers) {
    if (r.component) out.push_back(r.gesture);
  }
  return out;
}

void InputGestureManager::OnUpdate() {
  // Gestures follow the finger in real time, also while the game's time stands still.
  const double now = engine().time().unscaled_time();
  for (const engine::PointerEvent& event : engine().input().frame_events()) Deliver(event, now);
}

// Measures against touch.last and touch.last_time, so it must run before a caller updates them.
GestureInfo InputGestureManager::MakeInfo(const Touch& touch, const engine::PointerEvent& event, double now) const {
  GestureInfo info;
  info.ScreenPosition = {event.x, event.y, 0};
  info.DeltaPosition = info.ScreenPosition - touch.last;
  info.DragDistance = info.ScreenPosition - touch.start;
  info.DeltaTime = now - touch.last_time;
  info.IsDrag = info.DragDistance.x != 0 || info.DragDistance.y != 0;
  info.No = event.touch;
  return info;
}

void InputGestureManager::Deliver(const engine::PointerEvent& event, double now) {
  // Keeps the index inside m_Touches; events of further touches are dropped.
  if (event.touch < 0 || event.touch >= kTouchCount) return;
  Touch& touch = m_Touches[event.touch];
  auto call = [](const Receiver& receiver, const char* what, auto hook) {
    // Also covers a touch that no receiver took.
    if (!receiver.component) return;
    engine::SafeCall([&] { return receiver.component->Describe() + " " + what; }, [&] { hook(*receiver.gesture); });
  };

  switch (event.kind) {
    case engine::PointerEvent::Kind::Down: {
      // Drops the receiver of an earlier touch, which would otherwise get this one's events if
      // nobody takes it.
      touch = Touch{};
      touch.down = true;
      // Start and last position are set before MakeInfo, so a down event reports no movement and
      // no elapsed time.
      touch.start = touch.last = {event.x, event.y, 0};
      touch.down_time = touch.last_time = now;
      GestureInfo info = MakeInfo(touch, event, now);
      info.IsDown = true;
      // Copy: a receiver may register or unregister others while it is asked.
      auto candidates = m_Receivers;
      for (const Receiver& candidate : candidates) {
        if (!candidate.component) continue;
        bool takes = false;
        engine::SafeCall([&] { return candidate.component->Describe() + " gesture test"; },
                         [&] { takes = candidate.gesture->IsGestureProcess(info); });
        if (takes) {
          touch.receiver = candidate;
          break;
        }
      }
      call(touch.receiver, "gesture down", [&](InputGesture& g) { g.OnGestureDown(info); });
      break;
    }
    case engine::PointerEvent::Kind::Move: {
      if (!touch.down) break;
      GestureInfo info = MakeInfo(touch, event, now);
      touch.last = info.ScreenPosition;
      touch.last_time = now;
      call(touch.receiver, "gesture drag", [&](InputGesture& g) { g.OnGestureDrag(info); });
      break;
    }
    case engine::PointerEvent::Kind::Up: {
      if (!touch.down) break;
      GestureInfo info = MakeInfo(touch, event, now);
      info.IsUp = true;
      // Copied because the slot is reset before the hooks run.
      const Receiver receiver = touch.receiver;
      // Worked out before the reset wipes the down time. The distance is the straight line from
      // the start: 30 across and 40 down make 50.
      const bool flick = now - touch.down_time <= kFlickTime &&
                         std::hypot(info.DragDistance.x, info.DragDistance.y) >= kFlickDistance;
      touch = Touch{};
      call(receiver, "gesture up", [&](InputGesture& g) { g.OnGestureUp(info); });
      // Comes after the up hook; a receiver destroyed by that hook gets no flick.
      if (flick) call(receiver, "gesture flick", [&](InputGesture& g) { g.OnGestureFlick(info); });
      break;
    }
  }
}
