#pragma once

#include <array>
#include <vector>

#include "engine/core/ref.h"
#include "engine/platform/backend.h"
#include "game/core/singleton_component.h"
#include "game/inventory/input_gesture.h"

// Turns the frame's raw pointer events (mouse and touches alike) into down, drag, up and
// flick gestures for touch numbers 0 and 1, and hands each touch to the first registered
// receiver that takes it. Receivers are components; one that is destroyed drops out.
class InputGestureManager : public SingletonComponent<InputGestureManager> {
 public:
  static const engine::ComponentType& StaticType();

  static constexpr int kTouchCount = 2;
  // A release within this many seconds of the press, this many pixels away, is a flick.
  static constexpr double kFlickTime = 0.3;
  static constexpr float kFlickDistance = 40;

  // Keeps receivers in ascending Order; a new one goes before the first with a higher
  // Order, so after those with an equal or lower one. `gesture` must be a component.
  void RegisterGesture(InputGesture* gesture);
  void UnregisterGesture(InputGesture* gesture);
  // The receivers still alive, in delivery order.
  std::vector<InputGesture*> receivers() const;

 protected:
  void OnUpdate() override;

 private:
  struct Receiver {
    engine::Ref<engine::Component> component;
    InputGesture* gesture = nullptr;
  };
  struct Touch {
    bool down = false;
    Receiver receiver;
    engine::Vec3 start;
    engine::Vec3 last;
    double down_time = 0;
    double last_time = 0;
  };

  void Deliver(const engine::PointerEvent& event, double now);
  GestureInfo MakeInfo(const Touch& touch, const engine::PointerEvent& event, double now) const;

  std::vector<Receiver> m_Receivers;
  std::array<Touch, kTouchCount> m_Touches{};
};
