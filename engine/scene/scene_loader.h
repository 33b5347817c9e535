#pragma once

#include <memory>
#include <string>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "engine/core/game_object.h"
#include "engine/data/data_error.h"

namespace engine {

class Resources;

// Builds object trees from scene and template files (entries as ObjectBuilder reads them).
// Nothing is put into a scene and no hook runs here; all errors of a file are collected
// before the caller reports them.
class SceneLoader {
 public:
  SceneLoader(Resources* resources, DataErrors* errors) : resources_(resources), errors_(errors) {}

  // A scene file: {objects: [...]}. Returns its roots; empty on errors.
  std::vector<std::unique_ptr<GameObject>> LoadScene(const YAML::Node& root, const std::string& file);
  // A template file: one object entry at the top. nullptr on errors.
  std::unique_ptr<GameObject> LoadTemplate(const YAML::Node& root, const std::string& file);

 private:
  Resources* resources_;
  DataErrors* errors_;
};

}  // namespace engine
