#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

// Scene objects a room component shows or hides together.
using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

// Sets the object's own active flag when it still exists.
void SetActiveIfAny(const engine::Ref<engine::GameObject>& object, bool active);
// Entries that no longer exist are skipped.
void SetActiveAll(const ObjectList& list, bool active);
// Hide-list first, then show-list: an object in both ends shown.
void HideThenShow(const ObjectList& hide, const ObjectList& show);
