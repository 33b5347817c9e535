/*
 * Tells whether a part is shown, counting one awaiting destruction as gone.
 */
#include "game/puzzles/puzzle_parts.h"

bool IsShown(const engine::Ref<engine::GameObject>& object) {
  return object && object->active_self() && !object->IsDestroyPending();
}

