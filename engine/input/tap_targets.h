#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Engine;
class GameObject;

// An object a finger can tap now: it has a collider or widget, a tap at its centre hits
// it, and the tap reaches a receiver.
struct TapTarget {
  GameObject* object = nullptr;
  Vec2 centre;
};

std::vector<TapTarget> TapTargetsNow(Engine& engine);

// Where a tap on `object` lands, when nothing else is in front of it there; else why not.
std::optional<Vec2> TapPointOf(Engine& engine, GameObject& object, std::string* why);

// True when a tap at the centre of `object` hits it (or a child of it).
bool TappableNow(Engine& engine, GameObject& object);

}  // namespace engine
