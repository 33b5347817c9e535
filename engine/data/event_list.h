#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/component_type.h"

namespace engine {

// One call of a scene-configured event list: an operation of a component on a target
// object, with no argument or one literal argument. The component name "GameObject"
// addresses the object itself (operation SetActive).
struct EventCall {
  Ref<GameObject> object;
  Ref<Component> component;  // empty for GameObject calls
  std::string component_name;
  std::string op_name;
  const OpInfo* op = nullptr;
  ArgValue arg;
  std::string where;  // file:line, for log lines

  // Runs the call; a call whose target no longer exists is skipped. Returns whether it ran.
  bool Invoke() const;
};

// An ordered list of calls set in the scene data.
struct EventList {
  std::vector<EventCall> calls;

  void Invoke() const;
  bool empty() const { return calls.empty(); }
  size_t size() const { return calls.size(); }
};

// Calls `op_name` on the first component of `object` that has it; for animation events.
// Returns false when no component of the object has such an operation.
bool CallOperation(GameObject& object, const std::string& op_name, const ArgValue& arg);

}  // namespace engine
