#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "engine/core/ref.h"
#include "engine/data/data_error.h"

namespace engine {

class GameObject;
class Resources;

// What a field loader needs while a scene, template or record is read: where errors go,
// the resources, and a way to resolve object paths once the whole tree exists.
class LoadContext {
 public:
  LoadContext(std::string file, Resources* resources, DataErrors* errors);

  const std::string& file() const { return file_; }
  Resources* resources() const { return resources_; }

  void Error(const YAML::Node& at, const std::string& message);
  void Error(const YAML::Mark& at, const std::string& field, const std::string& message);
  bool has_errors() const { return errors_->size() > error_count_at_start_; }

  // The field path errors are reported under ("/Room/Box#TouchEvent.m_GetItem").
  class FieldScope {
   public:
    FieldScope(LoadContext& ctx, const std::string& part);
    ~FieldScope();
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

   private:
    LoadContext& ctx_;
    size_t previous_size_;
  };
  const std::string& field_path() const { return field_path_; }

  // The object whose fields are being read: relative paths start there. Also names the
  // object in the field path ("/Room/Box"), given as the path part.
  class ObjectScope {
   public:
    ObjectScope(LoadContext& ctx, GameObject* object, const std::string& part);
    ~ObjectScope();
    ObjectScope(const ObjectScope&) = delete;
    ObjectScope& operator=(const ObjectScope&) = delete;

   private:
    FieldScope field_;
    LoadContext& ctx_;
    GameObject* previous_;
  };
  GameObject* object() const { return object_; }
  // "/Room/Box" of the field path "/Room/Box#TouchEvent.m_GetItem".
  std::string object_path() const { return field_path_.substr(0, field_path_.find('#')); }

  // Resolves `path` (absolute or relative to the current object) once the tree exists and
  // hands the object to `found`; a path that leads nowhere is reported where `at` stands.
  void DeferObject(const YAML::Node& at, const std::string& path,
                   std::function<void(GameObject& object, const YAML::Mark& mark, const std::string& field)> found);
  // Set by the loader to the roots of the scene or template, then resolves what was deferred.
  void ResolveDeferred(const std::vector<std::unique_ptr<GameObject>>& roots);

 private:
  // Object paths are resolved after the whole tree has been built.
  void Defer(std::function<void()> resolve) { deferred_.push_back(std::move(resolve)); }

  std::string file_;
  Resources* resources_;
  DataErrors* errors_;
  size_t error_count_at_start_;
  std::string field_path_;
  GameObject* object_ = nullptr;
  const std::vector<std::unique_ptr<GameObject>>* roots_ = nullptr;
  std::vector<std::function<void()>> deferred_;
};

// Maps originals to their copies while an object tree is deep-copied, so references
// inside the tree point at the copies and references outside stay.
class CloneContext {
 public:
  void Map(const EngineObject* original, EngineObject* copy) { map_[original] = copy; }

  template <class T>
  Ref<T> Remap(const Ref<T>& ref) const {
    T* target = ref.get();
    if (!target) return ref;
    auto it = map_.find(target);
    if (it == map_.end()) return ref;
    return Ref<T>(dynamic_cast<T*>(it->second));
  }

 private:
  std::unordered_map<const EngineObject*, EngineObject*> map_;
};

}  // namespace engine
