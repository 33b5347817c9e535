#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/room/object_lists.h"

// How the puzzles tell which of their parts a tap hit, and whether a part is shown.

// Index of `object` in `list` (its first entry that still exists and is it); -1 when it
// is not there. Entries that no longer exist never match, not even a missing object.
template <class T>
int IndexOfPart(const std::vector<engine::Ref<T>>& list, const T* object) {
  if (!object) return -1;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == object) return static_cast<int>(i);
  }
  return -1;
}

// The object's own active flag: puzzles switch their parts on and off one by one, and a
// part counts as shown even while its view is hidden. A destroyed object is not shown.
bool IsShown(const engine::Ref<engine::GameObject>& object);

// The entry at `index`, or nothing when the list is too short.
template <class T>
T* PartAt(const std::vector<engine::Ref<T>>& list, int index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<size_t>(index)].get();
}

