#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/engine.h"

namespace app {

// An object a finger can tap now: it has a collider or widget, a tap at its centre hits
// it, and the tap reaches a receiver.
struct TapTarget {
  engine::GameObject* object = nullptr;
  engine::Vec2 centre;
};

std::vector<TapTarget> TapTargetsNow(engine::Engine& engine);

// Where a tap on `object` lands, when nothing else is in front of it there; else why not.
std::optional<engine::Vec2> TapPointOf(engine::Engine& engine, engine::GameObject& object, std::string* why);

// True when a tap at the centre of `object` hits it (or a child of it).
bool TappableNow(engine::Engine& engine, engine::GameObject& object);

}  // namespace app
