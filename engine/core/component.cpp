/*
 * Holds the component members that lean on the full engine, owner and lifecycle types; switching a
 * component on or off hands over to Lifecycle, which runs the hooks.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/data/component_type.h"
#include "engine/engine.h"

namespace engine {

Engine& Component::engine() const { return Engine::Current(); }

const std::string& Component::TypeName() const { return type_->name; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Lifecycle::RefreshComponent(*this);
}

// live_enabled_ is set just before OnEnable is called, so this can already be true inside that
// hook.
bool Component::IsActiveAndEnabled() const {
  return enabled_ && live_enabled_ && !destroyed_ && owner_ && owner_->active_in_hierarchy();
}

std::string Component::Describe() const {
  return (owner_ ? owner_->Path() : std::string("?")) + "#" + (type_ ? type_->name : std::string("?"));
}

}  // namespace engine
