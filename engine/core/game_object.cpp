/*
 * Keeps the tree of objects: a parent owns its children and components, while the scene pointer
 * sits on the root, so questions about scene and activity climb the parent links. World transforms
 * are not stored but worked out on demand along the same links. SetActive, SetParent and
 * AddComponent change the tree first and then call Lifecycle, which runs the hooks; the ForCopy
 * calls leave that step out.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <cmath>

#include "engine/core/lifecycle.h"
#include "engine/data/component_type.h"
#include "engine/scene/scene.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  // Children and components die with us; their references must read empty too.
  MarkDead();
}

bool GameObject::active_in_hierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->active_self_) return false;
    // A root outside a scene, as in a template, makes its whole tree count as inactive whatever
    // the flags say.
    if (!o->parent_) return o->scene_ != nullptr;
  }
  return false;
}

void GameObject::SetActive(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  Lifecycle::Refresh(*this);
}

Scene* GameObject::scene() const {
  const GameObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->scene_;
}

std::vector<GameObject*> GameObject::children() const {
  std::vector<GameObject*> out;
  out.reserve(children_.size());
  for (auto& c : children_) out.push_back(c.get());
  return out;
}

size_t GameObject::sibling_index() const {
  if (parent_) {
    for (size_t i = 0; i < parent_->children_.size(); ++i) {
      if (parent_->children_[i].get() == this) return i;
    }
  } else if (scene_) {
    for (size_t i = 0; i < scene_->root_count(); ++i) {
      if (scene_->root(i) == this) return i;
    }
  }
  // 0 is also the answer for an object with neither parent nor scene, so it does not prove a first
  // place.
  return 0;
}

bool GameObject::IsAncestorOf(const GameObject* other) const {
  for (const GameObject* o = other ? other->parent_ : nullptr; o; o = o->parent_) {
    if (o == this) return true;
  }
  return false;
}

void GameObject::SetParent(GameObject* parent, bool keep_world_transform) {
  // Moving an object under its own descendant would close a loop of owners, and every walk up the
  // parents would run forever.
  if (parent == parent_ || parent == this || (parent && IsAncestorOf(parent))) return;
  // These are computed through the current parents, so they must be read before the links change.
  Vec3 world_position = position();
  Vec3 world_scale = lossy_scale();
  float world_rotation = rotation();
  Scene* old_scene = scene();

  std::unique_ptr<GameObject> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    // Ownership moves into `self` before the slot is erased; erasing a slot that still owned the
    // object would delete it here.
    self = std::move(*it);
    siblings.erase(it);
  } else if (scene_) {
    self = scene_->TakeRoot(this);
  }
  if (!self) return;  // a template root cannot be moved into a scene this way

  parent_ = parent;
  if (parent) {
    scene_ = nullptr;
    parent->children_.push_back(std::move(self));
  } else if (old_scene) {
    old_scene->AddRoot(std::move(self));
  }
  if (keep_world_transform) {
    // Needs parent_ to be the new parent already, as the world point is converted through it.
    SetPosition(world_position);
    Vec3 parent_scale = parent ? parent->lossy_scale() : Vec3{1, 1, 1};
    auto divide = [](float a, float b) { return b == 0 ? 0 : a / b; };
    // World scale 6 under a parent of scale 2 gives local 3; a parent scale of 0 gives 0 instead
    // of a division by zero.
    local_scale_ = {divide(world_scale.x, parent_scale.x), divide(world_scale.y, parent_scale.y),
                    divide(world_scale.z, parent_scale.z)};
    local_rotation_ = world_rotation - (parent ? parent->rotation() : 0);
  }
  Lifecycle::Refresh(*this);
}

// Empty parts are skipped, so "A//B" equals "A/B" and an empty path gives this object. The first
// child with a matching name is taken without going back: if two children are called A and only
// the second has a B, "A/B" finds nothing.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (auto& c : current->children_) {
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
  std::string path = "/" + name_;
  for (const GameObject* o = parent_; o; o = o->parent_) path = "/" + o->name_ + path;
  return path;
}

namespace {

Vec3 Rotate(const Vec3& v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * kDegToRad;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

// The order is scale, rotate, move, then the same in the parent. With scale 2, rotation 90 and
// position (5,0,0), local (1,0,0) becomes (2,0,0), then (0,2,0), then (5,2,0).
Vec3 GameObject::TransformPoint(const Vec3& local) const {
  Vec3 p{local.x * local_scale_.x, local.y * local_scale_.y, local.z * local_scale_.z};
  p = Rotate(p, local_rotation_) + local_position_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, outermost ancestor first. An axis with scale 0 has lost its
// value and comes back as 0.
Vec3 GameObject::InverseTransformPoint(const Vec3& world) const {
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = Rotate(p - local_position_, -local_rotation_);
  auto divide = [](float a, float b) { return b == 0 ? 0 : a / b; };
  return {divide(p.x, local_scale_.x), divide(p.y, local_scale_.y), divide(p.z, local_scale_.z)};
}

Vec3 GameObject::position() const { return parent_ ? parent_->TransformPoint(local_position_) : local_position_; }

void GameObject::SetPosition(const Vec3& world) {
  local_position_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

// Multiplies axis by axis up the tree and takes no account of rotation.
Vec3 GameObject::lossy_scale() const {
  Vec3 s = local_scale_;
  for (const GameObject* o = parent_; o; o = o->parent_) {
    s = {s.x * o->local_scale_.x, s.y * o->local_scale_.y, s.z * o->local_scale_.z};
  }
  return s;
}

float GameObject::rotation() const {
  float r = local_rotation_;
  for (const GameObject* o = parent_; o; o = o->parent_) r += o->local_rotation_;
  return r;
}

// The owner and type are set only here, so a component's constructor cannot use them yet.
Component* GameObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
  component->owner_ = this;
  component->type_ = &type;
  components_.push_back(std::move(component));
  return components_.back().get();
}

Component* GameObject::AttachForCopy(std::unique_ptr<Component> component, const ComponentType& type,
                                     bool enabled) {
  // Written directly because SetEnabled would call Lifecycle, which goes through the owner that
  // Attach has still to set.
  component->enabled_ = enabled;
  return Attach(std::move(component), type);
}

void GameObject::AdoptForCopy(std::unique_ptr<GameObject> child) {
  child->parent_ = this;
  child->scene_ = nullptr;
  children_.push_back(std::move(child));
}

Component* GameObject::AddComponent(const ComponentType& type) {
  if (!type.create) return nullptr;
  Component* c = Attach(type.create(), type);
  // On an active object OnCreate, and OnEnable if still enabled, are called before AddComponent
  // returns.
  Lifecycle::RefreshComponent(*c);
  return c;
}

bool IsActive(const Ref<GameObject>& object) { return object && object->active_in_hierarchy(); }

}  // namespace engine
