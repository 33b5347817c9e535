#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

// A loaded scene: a name, its position in the build list (-1 when it has none) and its
// root objects in load order.
class Scene {
 public:
  Scene(std::string name, int build_index) : name_(std::move(name)), build_index_(build_index) {}

  const std::string& name() const { return name_; }
  int build_index() const { return build_index_; }
  size_t root_count() const { return roots_.size(); }
  GameObject* root(size_t i) const { return roots_[i].get(); }
  std::vector<GameObject*> roots() const;
  bool unloading() const { return unloading_; }

 private:
  friend class SceneManager;
  friend class GameObject;
  friend class Lifecycle;

  void AddRoot(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> TakeRoot(GameObject* object);

  std::string name_;
  int build_index_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  bool unloading_ = false;
};

}  // namespace engine
