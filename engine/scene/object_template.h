#pragma once

#include <memory>
#include <string>

#include "engine/core/game_object.h"

namespace engine {

class Resources;

// An object tree loaded from a data file, never part of a scene: creating an object from
// it makes a deep copy (SceneManager::Instantiate). Templates are never changed.
class ObjectTemplate {
 public:
  static constexpr const char* kResourceKind = "object template";
  static constexpr bool kKeepLoaded = true;

  explicit ObjectTemplate(std::unique_ptr<GameObject> root) : root_(std::move(root)) {}
  GameObject* root() const { return root_.get(); }

  // Reads "<path>.yaml"; data errors are reported in *error, one per line.
  static std::shared_ptr<ObjectTemplate> LoadResource(Resources& resources, const std::string& path,
                                                      std::string* error);

 private:
  std::unique_ptr<GameObject> root_;
};

}  // namespace engine
