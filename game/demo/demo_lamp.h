#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/data/event_list.h"

// The demo room's lamp: a tap switches it on and off, shows the matching picture, counts the
// taps in the save file and runs the scene's event list.
class DemoLamp : public engine::Component, public engine::TapReceiver {
 public:
  static const engine::ComponentType& StaticType();

  void SetOn(bool on);
  void Toggle();
  bool IsOn() const { return m_IsOn; }

  engine::Ref<engine::GameObject> m_OnObject;
  engine::Ref<engine::GameObject> m_OffObject;
  bool m_IsOn = false;
  engine::EventList m_OnSwitched;

 protected:
  void OnFirstFrame() override;
  void OnTap(const engine::PointerHit& hit) override;

 private:
  void ShowState();
};
