#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/data/component_type.h"

namespace engine {

class Engine;
class GameObject;
struct PointerHit;

// Base of everything attached to a scene object. The hooks run in this order over a
// component's life: OnCreate once (the first time its object is active in the
// hierarchy), OnEnable/OnDisable each time it becomes active-and-enabled or stops being so,
// OnFirstFrame once before its first OnUpdate, OnUpdate every frame while active-and-enabled,
// OnDestroy once when it is destroyed (after OnDisable).
class Component : public EngineObject {
 public:
  ~Component() override = default;

  GameObject& game_object() const { return *owner_; }
  Engine& engine() const;
  const ComponentType& type() const { return *type_; }
  const std::string& TypeName() const;
  // This component as a T (a class it is or derives from), or nullptr: dynamic_cast, with
  // the answer kept for the component's class.
  template <class T>
  T* As() {
    return type_ ? type_->cast_memo.Cast<T>(*this) : dynamic_cast<T*>(this);
  }
  template <class T>
  const T* As() const {
    return const_cast<Component*>(this)->As<T>();
  }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  // Marked for destruction at the end of the frame (still usable until then).
  bool IsDestroyPending() const { return destroy_pending_; }

  // "ObjectPath#Type", for log lines.
  std::string Describe() const;

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnFirstFrame() {}
  virtual void OnUpdate() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Lifecycle;
  friend class ObjectCloner;
  friend class SceneLoader;
  friend class SceneManager;

  GameObject* owner_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;       // OnCreate has run
  bool live_enabled_ = false;  // OnEnable has run without a matching OnDisable
  bool started_ = false;       // OnFirstFrame has run
  bool destroy_pending_ = false;
  bool destroyed_ = false;     // OnDestroy has run
};

// Where a pointer event landed: the object whose collider or widget was hit, the screen
// position and the touch number.
struct PointerHit {
  GameObject* hit = nullptr;
  float screen_x = 0;
  float screen_y = 0;
  int touch = 0;
};

// A component that takes pointer events. A press on an object goes to the first tap
// receiver on it or, failing that, on its nearest ancestor; `hit` names the object hit.
// Release and pointer-leave go to the receiver that took the press; tap follows the
// release when the pointer is released over the object it pressed.
class TapReceiver {
 public:
  virtual ~TapReceiver() = default;
  virtual void OnPress(const PointerHit&) {}
  virtual void OnRelease(const PointerHit&) {}
  virtual void OnTap(const PointerHit&) {}
  virtual void OnPointerLeave(const PointerHit&) {}
  virtual void OnDrag(const PointerHit&) {}
};

}  // namespace engine
