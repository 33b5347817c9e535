/*
 * Keeps behaviour factories in one process-wide list, searched in order by exact name.
 * WL_REGISTER_BEHAVIOUR fills it during static initialisation, and Create later runs the matching
 * factory.
 */
#include "engine/anim/state_machine_behaviour.h"

#include "engine/core/log.h"

namespace engine {

BehaviourRegistry& BehaviourRegistry::Get() {
  // Built on the first call, so registrations in different .cpp files work in whatever order their
  // static initialisers run.
  static BehaviourRegistry registry;
  return registry;
}

bool BehaviourRegistry::Add(const std::string& name, Factory factory) {
  if (Has(name)) {
    Log::Global().Error("behaviour type '" + name + "' registered twice");
    return false;
  }
  types_.emplace_back(name, std::move(factory));
  return true;
}

std::unique_ptr<StateMachineBehaviour> BehaviourRegistry::Create(const std::string& name) const {
  for (auto& [type_name, factory] : types_) {
    if (type_name == name) return factory();
  }
  return nullptr;
}

bool BehaviourRegistry::Has(const std::string& name) const {
  for (auto& entry : types_) {
    if (entry.first == name) return true;
  }
  return false;
}

std::vector<std::string> BehaviourRegistry::Names() const {
  std::vector<std::string> names;
  for (auto& entry : types_) names.push_back(entry.first);
  return names;
}

}  // namespace engine
