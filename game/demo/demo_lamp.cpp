/*
 * A tap runs down a chain: OnTap adds the saved counters, Toggle the sound, and SetOn stores the
 * state, updates the two objects and runs the event list. Calling SetOn directly therefore neither
 * sounds nor counts.
 */
#include "game/demo/demo_lamp.h"

#include "engine/audio/audio_source.h"
#include "engine/data/type_builder.h"
#include "engine/engine.h"

WL_REGISTER_COMPONENT(DemoLamp, [](auto& t) {
  t.Field("m_OnObject", &DemoLamp::m_OnObject);
  t.Field("m_OffObject", &DemoLamp::m_OffObject);
  t.Field("m_IsOn", &DemoLamp::m_IsOn);
  t.Field("m_OnSwitched", &DemoLamp::m_OnSwitched);
  t.Op("SetOn", &DemoLamp::SetOn);
  t.Op("Toggle", &DemoLamp::Toggle);
});

// Shows the starting state without running the event list.
void DemoLamp::OnFirstFrame() { ShowState(); }

void DemoLamp::OnTap(const engine::PointerHit&) {
  Toggle();
  auto& prefs = engine().prefs();
  prefs.SetInt("DemoTaps", prefs.GetInt("DemoTaps", 0) + 1);
  // Read after Toggle, so the new state is what gets saved.
  prefs.SetInt("DemoLampOn", m_IsOn ? 1 : 0);
  prefs.Save();
}

void DemoLamp::Toggle() {
  if (auto* sound = game_object().GetComponent<engine::AudioSource>()) sound->Play();
  SetOn(!m_IsOn);
}

void DemoLamp::SetOn(bool on) {
  m_IsOn = on;
  ShowState();
  m_OnSwitched.Invoke();
}

void DemoLamp::ShowState() {
  if (m_OnObject) m_OnObject->SetActive(m_IsOn);
  if (m_OffObject) m_OffObject->SetActive(!m_IsOn);
}
