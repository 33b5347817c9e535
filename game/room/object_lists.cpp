/*
 * Switches scene objects on or off singly or by list, with every path passing through the one
 * null-checked call.
 */
#include "game/room/object_lists.h"

void SetActiveIfAny(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetActiveAll(const ObjectList& list, bool active) {
  for (const auto& object : list) SetActiveIfAny(object, active);
}

void HideThenShow(const ObjectList& hide, const ObjectList& show) {
  SetActiveAll(hide, false);
  SetActiveAll(show, true);
}
