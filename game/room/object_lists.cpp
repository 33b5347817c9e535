#include "game/room/object_lists.h"

void SetActiveAll(const ObjectList& list, bool active) {
  for (const auto& object : list) {
    if (object) object->SetActive(active);
  }
}

void HideThenShow(const ObjectList& hide, const ObjectList& show) {
  SetActiveAll(hide, false);
  SetActiveAll(show, true);
}
