#pragma once

#include <memory>
#include <string>

#include <yaml-cpp/yaml.h>

#include "engine/core/game_object.h"
#include "engine/data/load_context.h"

namespace engine {

// Builds one object entry of scene or template data, with its components and children,
// into a tree outside any scene: no hook runs. Object paths are deferred to the context.
//
// An object entry:
//   name: Box            tag: Item          active: false
//   position: [x, y, z]  scale: [x, y, z]   rotation: degrees
//   components: [{type: SpriteRenderer, sprite: Art/box, sortingOrder: 2}, ...]
//   children: [ ...object entries... ]
// or an instance of a template with overrides:
//   template: Prefabs/Bar
//   name: Bar           (and any of the keys above, which replace or add)
//   set: {"Strip/Icon#SpriteRenderer.sortingOrder": 5, "#TouchEvent.m_ChangeBg": ../Main}
class ObjectBuilder {
 public:
  explicit ObjectBuilder(LoadContext& ctx) : ctx_(ctx) {}

  std::unique_ptr<GameObject> Build(const YAML::Node& entry);

 private:
  std::unique_ptr<GameObject> Start(const YAML::Node& entry);
  std::unique_ptr<GameObject> Instance(const YAML::Node& path);
  bool Count(const YAML::Node& at, size_t objects);
  void LoadLook(const YAML::Node& entry, GameObject& object);
  void LoadTransform(const YAML::Node& entry, GameObject& object);
  void LoadComponents(const YAML::Node& list, GameObject& object);
  void LoadChildren(const YAML::Node& list, GameObject& object);
  void AddComponent(GameObject& object, const YAML::Node& entry);
  void LoadField(Component& component, const std::string& key, const YAML::Node& key_node, const YAML::Node& value);
  void ApplyOverrides(GameObject& object, const YAML::Node& overrides);
  void ApplyOverride(GameObject& object, const YAML::Node& key_node, const YAML::Node& value);

  LoadContext& ctx_;
  size_t built_ = 0;
  bool too_many_ = false;
};

}  // namespace engine
