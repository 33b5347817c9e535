#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Scene;
class ComponentType;

// A node of a scene: name, tag, own active flag, parent and ordered children, a local
// transform and an ordered list of components.
class GameObject : public EngineObject {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }

  bool active_self() const { return active_self_; }
  // Active itself and all its ancestors, and inside a loaded scene (templates never are).
  bool active_in_hierarchy() const;
  void SetActive(bool active);
  // Marked for destruction at the end of the frame (still usable until then).
  bool IsDestroyPending() const { return destroy_pending_; }

  GameObject* parent() const { return parent_; }
  size_t child_count() const { return children_.size(); }
  GameObject* child(size_t i) const { return children_[i].get(); }
  std::vector<GameObject*> children() const;
  size_t sibling_index() const;
  // Moves the object under `parent` (nullptr: a root of its scene) as the last child.
  void SetParent(GameObject* parent, bool keep_world_transform = true);
  // A descendant by relative path "A/B/C"; nullptr when there is none.
  GameObject* FindChild(std::string_view path) const;
  // "/Root/Child/Object" within its scene or template.
  std::string Path() const;
  bool IsAncestorOf(const GameObject* other) const;

  Scene* scene() const;

  // Transform. Rotation is about the depth axis, in degrees.
  const Vec3& local_position() const { return local_position_; }
  void set_local_position(const Vec3& p) { local_position_ = p; }
  const Vec3& local_scale() const { return local_scale_; }
  void set_local_scale(const Vec3& s) { local_scale_ = s; }
  float local_rotation() const { return local_rotation_; }
  void set_local_rotation(float degrees) { local_rotation_ = degrees; }
  Vec3 position() const;
  void SetPosition(const Vec3& world);
  Vec3 lossy_scale() const;
  float rotation() const;
  // Local point of this object to world, and back.
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;

  // Components, in order.
  size_t component_count() const { return components_.size(); }
  Component* component(size_t i) const { return components_[i].get(); }
  Component* AddComponent(const ComponentType& type);
  template <class T>
  T* AddComponent();
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Self first, then descendants depth-first. Inactive descendants only when asked.
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;
  // Self first, then ancestors.
  template <class T>
  T* GetComponentInParent() const;

 private:
  friend class Lifecycle;
  friend class Scene;
  friend class SceneManager;
  friend class ObjectCloner;
  friend class ObjectBuilder;

  template <class T, class Visit>
  bool VisitComponents(bool include_inactive, Visit&& visit) const;
  Component* Attach(std::unique_ptr<Component> component, const ComponentType& type);

  // For building trees that are not in a scene yet (loading, copying): no hooks run.
  Component* AttachForCopy(std::unique_ptr<Component> component, const ComponentType& type, bool enabled);
  void AdoptForCopy(std::unique_ptr<GameObject> child);
  void SetActiveForCopy(bool active) { active_self_ = active; }

  std::string name_;
  std::string tag_ = "Untagged";
  bool active_self_ = true;
  bool destroy_pending_ = false;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots; children ask their root
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 local_position_;
  Vec3 local_scale_{1, 1, 1};
  float local_rotation_ = 0;
};

// True when the reference is set, its object still exists and is active in the hierarchy.
bool IsActive(const Ref<GameObject>& object);

template <class T, class Visit>
bool GameObject::VisitComponents(bool include_inactive, Visit&& visit) const {
  for (auto& c : components_) {
    if (auto* t = c->As<T>()) {
      if (visit(t)) return true;
    }
  }
  for (auto& child : children_) {
    if (!include_inactive && !child->active_self_) continue;
    if (child->template VisitComponents<T>(include_inactive, visit)) return true;
  }
  return false;
}

template <class T>
T* GameObject::AddComponent() {
  return static_cast<T*>(AddComponent(T::StaticType()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_) {
    if (auto* t = c->As<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_) {
    if (auto* t = c->As<T>()) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool include_inactive) const {
  T* found = nullptr;
  if (!include_inactive && !active_in_hierarchy() && scene() != nullptr) return nullptr;
  VisitComponents<T>(include_inactive, [&](T* t) {
    found = t;
    return true;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool include_inactive) const {
  std::vector<T*> out;
  if (!include_inactive && !active_in_hierarchy() && scene() != nullptr) return out;
  VisitComponents<T>(include_inactive, [&](T* t) {
    out.push_back(t);
    return false;
  });
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

}  // namespace engine
