#pragma once

#include <memory>

namespace engine {

// Shared by an engine object and every reference to it; cleared when the object is
// destroyed, so references read empty from then on.
struct Liveness {
  bool alive = true;
};

// Base of scene objects and components: gives them a liveness token that references share.
class EngineObject {
 public:
  EngineObject() : liveness_(std::make_shared<Liveness>()) {}
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;
  virtual ~EngineObject() { liveness_->alive = false; }

  const std::shared_ptr<Liveness>& liveness() const { return liveness_; }

 protected:
  void MarkDead() { liveness_->alive = false; }

 private:
  std::shared_ptr<Liveness> liveness_;
};

// A weak reference to a scene object or a component: empty once the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: empty reference
  Ref(T* target) { Reset(target); }  // NOLINT: references are made from pointers freely

  template <class U>
  Ref(const Ref<U>& other) {  // NOLINT: upcast
    Reset(other.get());
  }

  void Reset(T* target = nullptr) {
    ptr_ = target;
    liveness_ = target ? target->liveness() : nullptr;
  }

  T* get() const { return (liveness_ && liveness_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  // True when the reference was set at some point (even if the target is gone now).
  bool was_set() const { return liveness_ != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Liveness> liveness_;
};

}  // namespace engine
