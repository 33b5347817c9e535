#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

using ObjectRoots = std::vector<std::unique_ptr<GameObject>>;

// Where an object path written in data leads. "/Root/Child" starts at the roots of the
// scene or template; "./Child", "../Sibling/Child", "." and ".." start at `base`, the
// object the field belongs to.
struct ObjectLookup {
  GameObject* object = nullptr;
  std::string absolute;  // the path it resolves to, also when nothing is there
  std::string problem;   // why nothing was found, with the nearest name when one is close
};
ObjectLookup LookUpObject(const ObjectRoots& roots, GameObject* base, std::string_view path);

// Paths in data name objects when they start with '/' or '.'; anything else is a resource.
bool IsObjectPath(std::string_view text);

// Finds "/Root/Child" among the given roots.
GameObject* FindByPath(const ObjectRoots& roots, std::string_view path);

}  // namespace engine
