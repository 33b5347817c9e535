#pragma once

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/data/component_type.h"
#include "engine/engine.h"

// A manager component of which one instance is in use: Instance() finds it among the loaded
// scenes when needed, and CheckInstance() removes any second one. The class-wide reference
// reads empty once its component is destroyed, so it is found again rather than dangling.
template <class T>
class SingletonComponent : public engine::Component {
 public:
  static T* Instance() {
    if (!instance_ && engine::Engine::HasCurrent()) {
      instance_.Reset(engine::Engine::Current().scenes().template FindObjectOfType<T>());
    }
    if (!instance_) {
      engine::Log::Global().Warning(T::StaticType().name + "is nothing");
      return nullptr;
    }
    return instance_.get();
  }

  bool CheckInstance() {
    T* self = static_cast<T*>(this);
    if (!instance_) {
      instance_.Reset(self);
      return true;
    }
    if (Instance() == self) return true;
    engine().scenes().Destroy(this);
    return false;
  }

 protected:
  void OnCreate() override { CheckInstance(); }

 private:
  static inline engine::Ref<T> instance_;
};
