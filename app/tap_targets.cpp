/*
 * Finds out whether a tap at an object's screen centre would reach it, by picking at that point
 * and looking at what is hit. The other two functions go through TapPointOf, so they judge
 * overlaps alike.
 */
#include "app/tap_targets.h"

namespace app {

std::optional<engine::Vec2> TapPointOf(engine::Engine& engine, engine::GameObject& object, std::string* why) {
  auto centre = engine.input().ScreenCenterOf(object);
  if (!centre) {
    *why = "'" + object.Path() + "' has nothing to tap (no enabled collider or widget)";
    return std::nullopt;
  }
  engine::GameObject* hit = engine.input().Pick(centre->x, centre->y);
  // A hit on a descendant still counts as reaching the object.
  if (hit != &object && !object.IsAncestorOf(hit)) {
    *why = "a tap on '" + object.Path() + "' would hit " + (hit ? "'" + hit->Path() + "'" : "nothing") +
           " in front of it";
    return std::nullopt;
  }
  return centre;
}

bool TappableNow(engine::Engine& engine, engine::GameObject& object) {
  std::string why;
  return TapPointOf(engine, object, &why).has_value();
}

std::vector<TapTarget> TapTargetsNow(engine::Engine& engine) {
  std::vector<TapTarget> out;
  for (engine::GameObject* object : engine.scenes().AllObjects()) {
    if (!object->active_in_hierarchy() || !engine::Input::FindReceiver(object)) continue;
    std::string why;
    auto centre = TapPointOf(engine, *object, &why);
    if (!centre) continue;
    // Picks again because TapPointOf also accepts a descendant; an object covered at its centre by
    // its own child is not listed.
    engine::GameObject* hit = engine.input().Pick(centre->x, centre->y);
    // A child with its own collider is its own target.
    if (hit == object) out.push_back({object, *centre});
  }
  return out;
}

}  // namespace app
