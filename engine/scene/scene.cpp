/*
 * Moves root objects into and out of a scene's ownership, keeping each root's scene pointer in
 * step with the list that owns it.
 */
#include "engine/scene/scene.h"

#include <algorithm>

namespace engine {

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (auto& r : roots_) out.push_back(r.get());
  return out;
}

void Scene::AddRoot(std::unique_ptr<GameObject> object) {
  object->parent_ = nullptr;
  object->scene_ = this;
  roots_.push_back(std::move(object));
}

// Gives nullptr and changes nothing when the object is not a root of this scene, as with a child.
std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [object](auto& r) { return r.get() == object; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> taken = std::move(*it);
  roots_.erase(it);
  taken->scene_ = nullptr;
  return taken;
}

}  // namespace engine
