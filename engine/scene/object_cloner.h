#pragma once

#include <memory>

#include "engine/core/game_object.h"

namespace engine {

// Deep copies of object trees: every object and component with its data fields; references
// to objects and components inside the tree point at the copies, references outside stay.
class ObjectCloner {
 public:
  static std::unique_ptr<GameObject> Clone(const GameObject& original);
};

}  // namespace engine
