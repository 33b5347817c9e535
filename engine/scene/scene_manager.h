#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/data_error.h"
#include "engine/scene/scene.h"

namespace engine {

class Engine;

enum class LoadMode { Single, Additive };

// The loaded scenes, the build list, finding, creating and destroying objects, and scene
// changes. Requests made during a frame take effect at its end.
class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  // The build list: scene names by position. Read from assets by the engine.
  void set_build_list(std::vector<std::string> names) { build_list_ = std::move(names); }
  const std::vector<std::string>& build_list() const { return build_list_; }

  // Requests, carried out at the end of the frame. Single replaces every loaded scene
  // (objects marked to survive loads stay); Additive adds the scene beside them.
  void LoadScene(const std::string& name, LoadMode mode = LoadMode::Single);
  void LoadScene(int build_index, LoadMode mode = LoadMode::Single);
  void UnloadSceneAsync(const std::string& name);
  // Loads at once (start-up, tests). Returns nullptr and logs the data errors on failure.
  Scene* LoadSceneNow(const std::string& name, LoadMode mode = LoadMode::Single);
  // Whether a scene of that name is there to load. Its data may still hold errors, which
  // only a load finds.
  bool CanLoad(const std::string& name) const;
  // Called when a requested load cannot be carried out, with the scene's name (or its
  // position, "#2"): the scenes loaded before stay as they were. The reason is logged
  // once per scene, however often the load is asked for again.
  void set_load_failure_handler(std::function<void(const std::string& scene)> handler) {
    load_failure_handler_ = std::move(handler);
  }
  // A scene built in code (tests): empty, becomes the active scene when it is the first.
  Scene* CreateScene(const std::string& name);

  Scene* active_scene() const { return active_scene_; }
  // Loaded scenes in load order; the scene of surviving objects comes first.
  std::vector<Scene*> loaded_scenes() const;
  Scene* GetSceneByName(const std::string& name) const;
  void DontDestroyOnLoad(GameObject* object);
  bool IsSurvivingLoads(const GameObject* object) const;

  // Finding. By name (or "/Root/Child" path) and by tag: active objects only.
  GameObject* Find(const std::string& name_or_path) const;
  GameObject* FindWithTag(const std::string& tag) const;
  // "/Root/Child" in any loaded scene, active or not.
  GameObject* FindPath(const std::string& path) const;
  std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool include_inactive = false) const;
  // Every object of the loaded scenes in hierarchy order (pre-order), active or not.
  std::vector<GameObject*> AllObjects() const;

  // Creating. New roots go to the active scene. Both run the new objects' creation
  // hooks at once when they are active.
  GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
  // Deep copy of `original` (a template or a live object); references inside the copied
  // tree point at the copies. The copy keeps the original's local transform.
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);

  // Destruction at the end of this frame, or after `delay` seconds of scaled time.
  void Destroy(GameObject* object, float delay = 0);
  void Destroy(Component* component, float delay = 0);

  // Frame steps the engine runs.
  void AdvanceDelayedDestruction(float dt);
  void DestroyPending();
  void ApplySceneRequests();
  bool has_scene_requests() const { return !requests_.empty(); }

  // Destroys everything, surviving objects included (engine shutdown, tests).
  void Clear();

 private:
  struct Request {
    enum class Kind { Load, Unload } kind;
    std::string name;
    LoadMode mode;
  };
  struct Delayed {
    Ref<GameObject> object;
    Ref<Component> component;
    float remaining;
  };

  // nullptr and why in `reasons` when the scene cannot be loaded.
  Scene* Load(const std::string& name, LoadMode mode, std::vector<std::string>& reasons);
  void FailLoad(const std::string& scene, const std::vector<std::string>& reasons);
  void UnloadNow(Scene* scene);
  void DestroyNow(GameObject* object);
  void DestroyNow(Component* component);
  Scene* AddScene(std::unique_ptr<Scene> scene);
  // Puts a new tree under `parent` (or into the active scene) and runs its creation hooks.
  GameObject* Place(std::unique_ptr<GameObject> object, GameObject* parent);

  Engine& engine_;
  std::vector<std::string> build_list_;
  std::unique_ptr<Scene> surviving_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_scene_ = nullptr;
  std::vector<Request> requests_;
  std::vector<Ref<GameObject>> pending_objects_;
  std::vector<Ref<Component>> pending_components_;
  std::vector<Delayed> delayed_;
  std::function<void(const std::string&)> load_failure_handler_;
  std::set<std::string> failed_loads_;
};

template <class T>
T* SceneManager::FindObjectOfType(bool include_inactive) const {
  for (Scene* scene : loaded_scenes()) {
    for (size_t i = 0; i < scene->root_count(); ++i) {
      if (T* t = scene->root(i)->GetComponentInChildren<T>(include_inactive)) return t;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneManager::FindObjectsOfType(bool include_inactive) const {
  std::vector<T*> out;
  for (Scene* scene : loaded_scenes()) {
    for (size_t i = 0; i < scene->root_count(); ++i) {
      auto found = scene->root(i)->GetComponentsInChildren<T>(include_inactive);
      out.insert(out.end(), found.begin(), found.end());
    }
  }
  return out;
}

}  // namespace engine
