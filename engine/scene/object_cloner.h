#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class CloneContext;

// Deep copies of object trees: every object and component with its data fields; references
// to objects and components inside the tree point at the copies, references outside stay.
class ObjectCloner {
 public:
  static std::unique_ptr<GameObject> Clone(const GameObject& original);

 private:
  using ComponentPairs = std::vector<std::pair<const Component*, Component*>>;
  // Objects and components first; fields follow once every copy exists.
  static std::unique_ptr<GameObject> CopyStructure(const GameObject& original, CloneContext& cc, ComponentPairs& pairs);
};

}  // namespace engine
