/*
 * Works out where a tap on an object lands and whether the object is what it hits. The hit testers
 * give the object's centre, and that same point then goes back through Input::Pick, so anything
 * lying in front shows up as a different hit.
 */
#include "engine/input/tap_targets.h"

#include "engine/engine.h"

namespace engine {

// `why` must point to a string; it is written only when the result is nullopt.
std::optional<Vec2> TapPointOf(Engine& engine, GameObject& object, std::string* why) {
  auto centre = engine.input().ScreenCenterOf(object);
  if (!centre) {
    *why = "'" + object.Path() + "' has nothing to tap (no enabled collider or widget)";
    return std::nullopt;
  }
  GameObject* hit = engine.input().Pick(centre->x, centre->y);
  if (hit != &object && !object.IsAncestorOf(hit)) {
    *why = "a tap on '" + object.Path() + "' would hit " + (hit ? "'" + hit->Path() + "'" : "nothing") +
           " in front of it";
    return std::nullopt;
  }
  return centre;
}

bool TappableNow(Engine& engine, GameObject& object) {
  std::string why;
  return TapPointOf(engine, object, &why).has_value();
}

std::vector<TapTarget> TapTargetsNow(Engine& engine) {
  std::vector<TapTarget> out;
  for (GameObject* object : engine.scenes().AllObjects()) {
    if (!object->active_in_hierarchy() || !Input::FindReceiver(object)) continue;
    std::string why;
    auto centre = TapPointOf(engine, *object, &why);
    if (!centre) continue;
    // TapPointOf also accepts a hit on a descendant, so the point is picked again to tell the two
    // apart.
    GameObject* hit = engine.input().Pick(centre->x, centre->y);
    // A child with its own collider is its own target.
    if (hit == object) out.push_back({object, *centre});
  }
  return out;
}

}  // namespace engine
