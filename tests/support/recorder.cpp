/*
 * Registers the recording component's fields and operations by name and holds the journal that its
 * instances share.
 */
#include "tests/support/recorder.h"

#include "engine/data/type_builder.h"

namespace testing_support {

// The list is built on the first call and lives until the program ends. Nothing here empties it,
// so entries from one test stay for the next unless someone clears them.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

}  // namespace testing_support

WL_REGISTER_COMPONENT(Recorder, [](auto& t) {
  t.Field("m_Label", &Recorder::m_Label);
  t.Field("m_Target", &Recorder::m_Target);
  t.Field("m_Peer", &Recorder::m_Peer);
  t.Field("m_List", &Recorder::m_List);
  t.Field("m_Events", &Recorder::m_Events);
  t.Field("m_Count", &Recorder::m_Count);
  t.Field("m_Speed", &Recorder::m_Speed);
  t.Field("m_Text", &Recorder::m_Text);
  t.Field("m_Flag", &Recorder::m_Flag);
  t.Op("Poke", &Recorder::Poke);
  t.Op("SetFlag", &Recorder::SetFlag);
  t.Op("SetCount", &Recorder::SetCount);
  t.Op("SetSpeed", &Recorder::SetSpeed);
  t.Op("SetText", &Recorder::SetText);
  t.Op("Explode", &Recorder::Explode);
});
