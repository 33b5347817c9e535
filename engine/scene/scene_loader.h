#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "engine/core/game_object.h"
#include "engine/data/data_error.h"

namespace engine {

class Resources;

// Builds object trees from scene and template data. Nothing is put into a scene and no
// hook runs here; all errors of a file are collected before the caller reports them.
//
// An object entry:
//   name: Box            tag: Item          active: false
//   position: [x, y, z]  scale: [x, y, z]   rotation: degrees
//   components: [{type: SpriteRenderer, sprite: Art/box, sortingOrder: 2}, ...]
//   children: [ ...object entries... ]
// or an instance of a template with overrides:
//   template: Prefabs/Bar
//   name: Bar           (and any of the keys above, which replace or add)
//   set: {"Strip/Icon#SpriteRenderer.sortingOrder": 5}
class SceneLoader {
 public:
  SceneLoader(Resources* resources, DataErrors* errors) : resources_(resources), errors_(errors) {}

  // Parses YAML text; a syntax error is reported with its line and column.
  std::optional<YAML::Node> Parse(const std::string& text, const std::string& file);

  // A scene file: {objects: [...]}. Returns its roots; empty on errors.
  std::vector<std::unique_ptr<GameObject>> LoadScene(const YAML::Node& root, const std::string& file);
  // A template file: one object entry at the top. nullptr on errors.
  std::unique_ptr<GameObject> LoadTemplate(const YAML::Node& root, const std::string& file);

 private:
  Resources* resources_;
  DataErrors* errors_;
};

// Finds "/Root/Child" among the given roots.
GameObject* FindByPath(const std::vector<std::unique_ptr<GameObject>>& roots, const std::string& path);

}  // namespace engine
