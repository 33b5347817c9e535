/*
 * Gives tests a component that leaves a trace: its hooks, its pointer callbacks and its setter
 * operations turn into one line of text, which goes through Note into a journal shared by the
 * whole process. Because the recorders append to the same list, a test can check the order of
 * calls between several objects, told apart by their labels.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/data/event_list.h"

namespace testing_support {

// Everything test components did, in order: "label:hook".
std::vector<std::string>& Journal();

}  // namespace testing_support

// Writes each hook and tap it gets to the journal; calls its event list when tapped.
class Recorder : public engine::Component, public engine::TapReceiver {
 public:
  static const engine::ComponentType& StaticType();

  std::string m_Label = "?";
  engine::Ref<engine::GameObject> m_Target;
  engine::Ref<Recorder> m_Peer;
  std::vector<engine::Ref<engine::GameObject>> m_List;
  engine::EventList m_Events;
  // SetCount, SetSpeed, SetText and SetFlag write only to the journal, so these fields keep the
  // values they were given elsewhere.
  int m_Count = 0;
  float m_Speed = 0;
  std::string m_Text;
  bool m_Flag = false;

  void Poke() { Note("poke"); }
  void SetFlag(bool v) { Note("flag=" + std::string(v ? "true" : "false")); }
  void SetCount(int v) { Note("count=" + std::to_string(v)); }
  // std::to_string prints six decimals, so 1.5 is journalled as "speed=1.500000".
  void SetSpeed(float v) { Note("speed=" + std::to_string(v)); }
  void SetText(const std::string& v) { Note("text=" + v); }
  // Leaves nothing in the journal; the exception itself is what a caller sees.
  void Explode() { throw std::runtime_error("boom"); }

 protected:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void OnFirstFrame() override { Note("first"); }
  void OnUpdate() override { Note("update"); }
  void OnDestroy() override { Note("destroy"); }
  void OnPress(const engine::PointerHit& h) override { Note("press " + h.hit->name()); }
  void OnRelease(const engine::PointerHit& h) override { Note("release " + h.hit->name()); }
  void OnTap(const engine::PointerHit& h) override { Note("tap " + h.hit->name()); }
  void OnPointerLeave(const engine::PointerHit& h) override { Note("leave " + h.hit->name()); }

 private:
  void Note(const std::string& what) { testing_support::Journal().push_back(m_Label + ":" + what); }
};
