/*
 * Owns the loaded scenes and carries out changes to them and their objects. Loads, unloads and
 * destruction are normally queued, and ApplySceneRequests, AdvanceDelayedDestruction and
 * DestroyPending work the queues off when called; LoadSceneNow, Place and Clear act at once. A
 * delay that runs out only moves its target to the pending lists, so DestroyPending must follow
 * for it to go. Surviving objects live in a scene kept outside scenes_, out of reach of unloading.
 * Queued targets are held as Ref and tested before use, because they may be gone by then.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/core/lifecycle.h"
#include "engine/data/object_path.h"
#include "engine/data/yaml_data.h"
#include "engine/engine.h"
#include "engine/scene/object_cloner.h"
#include "engine/scene/scene_loader.h"

namespace engine {

namespace {

void CollectPreOrder(GameObject* object, std::vector<GameObject*>& out) {
  out.push_back(object);
  for (size_t i = 0; i < object->child_count(); ++i) CollectPreOrder(object->child(i), out);
}

// An inactive object ends the search of its whole subtree, since nothing below it can be active in
// the hierarchy. The search goes depth first: a match deep under the first child wins over the
// second child itself.
GameObject* FindActiveByName(GameObject* object, const std::string& name) {
  if (!object->active_in_hierarchy()) return nullptr;
  if (object->name() == name) return object;
  for (size_t i = 0; i < object->child_count(); ++i) {
    if (GameObject* found = FindActiveByName(object->child(i), name)) return found;
  }
  return nullptr;
}

}  // namespace

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), surviving_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() { Clear(); }

void SceneManager::LoadScene(const std::string& name, LoadMode mode) {
  requests_.push_back({Request::Kind::Load, name, mode});
}

void SceneManager::LoadScene(int build_index, LoadMode mode) {
  // A bad position is reported at once instead of being queued. With three scenes listed, 0 to 2
  // are accepted and 3 fails as "#3".
  if (build_index < 0 || build_index >= static_cast<int>(build_list_.size())) {
    FailLoad("#" + std::to_string(build_index),
             {"no scene at position " + std::to_string(build_index) + " of the build list"});
    return;
  }
  LoadScene(build_list_[build_index], mode);
}

bool SceneManager::CanLoad(const std::string& name) const {
  std::string ignored;
  // An empty name is refused first, as the lookup would otherwise be for the bare "Scenes/".
  return !name.empty() && engine_.resources().locator().Find("Scenes/" + name, {".yaml"}, &ignored).has_value();
}

void SceneManager::FailLoad(const std::string& scene, const std::vector<std::string>& reasons) {
  // insert yields true only for a name not yet in the set, which limits the logging; the handler
  // below still runs on each failure.
  if (failed_loads_.insert(scene).second) {
    for (const std::string& reason : reasons) engine_.log().Error(reason);
  }
  if (load_failure_handler_) load_failure_handler_(scene);
}

void SceneManager::UnloadSceneAsync(const std::string& name) {
  // The mode is only a filler here: ApplySceneRequests does not read it for an unload.
  requests_.push_back({Request::Kind::Unload, name, LoadMode::Additive});
}

// Goes around FailLoad, so each failure is logged again and the failure handler is not called.
Scene* SceneManager::LoadSceneNow(const std::string& name, LoadMode mode) {
  std::vector<std::string> reasons;
  Scene* scene = Load(name, mode, reasons);
  for (const std::string& reason : reasons) engine_.log().Error(reason);
  return scene;
}

Scene* SceneManager::CreateScene(const std::string& name) {
  auto it = std::find(build_list_.begin(), build_list_.end(), name);
  // A name listed twice gets its first position.
  int index = it == build_list_.end() ? -1 : static_cast<int>(it - build_list_.begin());
  return AddScene(std::make_unique<Scene>(name, index));
}

Scene* SceneManager::AddScene(std::unique_ptr<Scene> scene) {
  scenes_.push_back(std::move(scene));
  if (!active_scene_) active_scene_ = scenes_.back().get();
  return scenes_.back().get();
}

// Everything that can reject the scene comes before the first change to scenes_, so a failed
// Single load leaves the current scenes in place.
Scene* SceneManager::Load(const std::string& name, LoadMode mode, std::vector<std::string>& reasons) {
  const std::string resource = "Scenes/" + name;
  std::string message;
  if (!engine_.resources().locator().Find(resource, {".yaml"}, &message)) {
    reasons.push_back("cannot load scene '" + name + "': " + message);
    return nullptr;
  }
  DataErrors errors;
  std::vector<std::unique_ptr<GameObject>> roots;
  ReadYamlData(
      engine_.resources(), resource, ".yaml",
      [&](const YAML::Node& node, LoadContext& ctx) {
        roots = SceneLoader(&engine_.resources(), &errors).LoadScene(node, ctx.file());
      },
      errors);
  // Only errors count as failure: a file with an empty object list is valid and gives an empty
  // scene.
  if (!errors.empty()) {
    for (auto& e : errors) reasons.push_back(e.ToString());
    reasons.push_back("scene '" + name + "' not loaded: " + std::to_string(errors.size()) + " data error(s)");
    return nullptr;
  }
  if (mode == LoadMode::Single) {
    while (!scenes_.empty()) UnloadNow(scenes_.back().get());
  }
  Scene* scene = CreateScene(name);
  if (mode == LoadMode::Single) active_scene_ = scene;
  // Raw pointers are kept because the move below empties roots. The hook loop then walks this list
  // rather than the scene's own, which a hook can change by creating a root or by moving one to
  // the surviving scene.
  std::vector<GameObject*> added;
  for (auto& root : roots) {
    added.push_back(root.get());
    scene->AddRoot(std::move(root));
  }
  // Every object exists before the first creation hook runs.
  for (GameObject* root : added) Lifecycle::Refresh(*root);
  return scene;
}

void SceneManager::UnloadNow(Scene* scene) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](auto& s) { return s.get() == scene; });
  if (it == scenes_.end()) return;
  // Set before the hooks run, so code called from them can tell that the scene is going away.
  // roots() returns a copy, so the loop does not depend on the scene's own list staying unchanged.
  scene->unloading_ = true;
  for (GameObject* root : scene->roots()) Lifecycle::RunDestroyHooks(*root);
  // Holds the scene until this function returns, so its objects are freed after all the hooks ran
  // and after scenes_ and active_scene_ let go of it. If A and B are loaded and the active A goes,
  // B becomes active.
  std::unique_ptr<Scene> doomed = std::move(*it);
  scenes_.erase(it);
  if (active_scene_ == scene) active_scene_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

std::vector<Scene*> SceneManager::loaded_scenes() const {
  std::vector<Scene*> out{surviving_.get()};
  for (auto& s : scenes_) out.push_back(s.get());
  return out;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  // The surviving scene is not searched, so an unload request cannot reach it by name. Among
  // scenes of equal name the one loaded first is found.
  for (auto& s : scenes_) {
    if (s->name() == name) return s.get();
  }
  return nullptr;
}

// A scene owns only roots, so asking for a child moves the whole tree it belongs to. Objects
// without a scene, such as templates, are left alone.
void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object;
  while (root->parent()) root = root->parent();
  Scene* scene = root->scene();
  if (!scene || scene == surviving_.get()) return;
  surviving_->AddRoot(scene->TakeRoot(root));
}

bool SceneManager::IsSurvivingLoads(const GameObject* object) const {
  return object && object->scene() == surviving_.get();
}

GameObject* SceneManager::Find(const std::string& name_or_path) const {
  for (Scene* scene : loaded_scenes()) {
    // A path whose object is inactive does not end the search: a later scene may hold an active
    // object at the same path.
    if (!name_or_path.empty() && name_or_path[0] == '/') {
      GameObject* found = FindByPath(scene->roots_, name_or_path);
      if (found && found->active_in_hierarchy()) return found;
      continue;
    }
    for (GameObject* root : scene->roots()) {
      if (GameObject* found = FindActiveByName(root, name_or_path)) return found;
    }
  }
  return nullptr;
}

GameObject* SceneManager::FindPath(const std::string& path) const {
  for (Scene* scene : loaded_scenes()) {
    if (GameObject* found = FindByPath(scene->roots_, path)) return found;
  }
  return nullptr;
}

GameObject* SceneManager::FindWithTag(const std::string& tag) const {
  // Collects all the matches to use the first, so it costs a full walk of the loaded scenes.
  auto all = FindAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> SceneManager::FindAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (GameObject* object : AllObjects()) {
    if (object->tag() == tag && object->active_in_hierarchy()) out.push_back(object);
  }
  return out;
}

std::vector<GameObject*> SceneManager::AllObjects() const {
  std::vector<GameObject*> out;
  for (Scene* scene : loaded_scenes()) {
    for (GameObject* root : scene->roots()) CollectPreOrder(root, out);
  }
  return out;
}

// The tree is attached before Refresh, so creation hooks already see its parent or scene. The raw
// pointer is taken first because the move empties the owner. Without an active scene, a new root
// gets one named "Untitled".
GameObject* SceneManager::Place(std::unique_ptr<GameObject> object, GameObject* parent) {
  GameObject* raw = object.get();
  if (parent) {
    parent->AdoptForCopy(std::move(object));
  } else {
    if (!active_scene_) CreateScene("Untitled");
    active_scene_->AddRoot(std::move(object));
  }
  Lifecycle::Refresh(*raw);
  return raw;
}

GameObject* SceneManager::CreateObject(const std::string& name, GameObject* parent) {
  return Place(std::make_unique<GameObject>(name), parent);
}

GameObject* SceneManager::Instantiate(const GameObject& original, GameObject* parent) {
  return Place(ObjectCloner::Clone(original), parent);
}

void SceneManager::Destroy(GameObject* object, float delay) {
  if (!object) return;
  // A delayed request does not set destroy_pending_, so an immediate Destroy can still come first.
  // The check for templates also waits until the delay has run out.
  if (delay > 0) {
    delayed_.push_back({Ref<GameObject>(object), {}, delay});
    return;
  }
  if (object->destroy_pending_) return;
  if (!object->scene()) {
    engine_.log().Warning("cannot destroy '" + object->Path() + "': it is a template, not a scene object");
    return;
  }
  // Keeps the object from being queued twice, however many calls name it before DestroyPending
  // runs.
  object->destroy_pending_ = true;
  pending_objects_.emplace_back(object);
}

void SceneManager::Destroy(Component* component, float delay) {
  if (!component) return;
  if (delay > 0) {
    delayed_.push_back({{}, Ref<Component>(component), delay});
    return;
  }
  if (component->destroy_pending_) return;
  component->destroy_pending_ = true;
  pending_components_.emplace_back(component);
}

// With 0.5 remaining and steps of 0.2, the entry falls due on the third call. Each entry holds
// either an object or a component, and a target that has gone meanwhile is skipped.
void SceneManager::AdvanceDelayedDestruction(float dt) {
  std::vector<Delayed> due;
  for (auto it = delayed_.begin(); it != delayed_.end();) {
    it->remaining -= dt;
    if (it->remaining <= 0) {
      due.push_back(*it);
      it = delayed_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& d : due) {
    if (d.object) Destroy(d.object.get());
    if (d.component) Destroy(d.component.get());
  }
}

void SceneManager::DestroyNow(Component* component) {
  Lifecycle::RunDestroyHooks(*component);
  GameObject& owner = component->game_object();
  auto& list = owner.components_;
  // Searched only after the hooks, which may have changed the list. Erasing the entry deletes the
  // component.
  auto it = std::find_if(list.begin(), list.end(), [component](auto& c) { return c.get() == component; });
  if (it != list.end()) list.erase(it);
}

void SceneManager::DestroyNow(GameObject* object) {
  Lifecycle::RunDestroyHooks(*object);
  // The owner is the parent's child list for a child and the scene for a root, so the parent has
  // to be checked first.
  if (GameObject* parent = object->parent()) {
    auto& siblings = parent->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [object](auto& c) { return c.get() == object; });
    if (it != siblings.end()) siblings.erase(it);
  } else if (Scene* scene = object->scene()) {
    scene->TakeRoot(object);  // the returned owner deletes it here
  }
}

void SceneManager::DestroyPending() {
  // Destruction hooks may destroy more; a bounded number of rounds keeps a loop from hanging.
  for (int round = 0; round < 16 && (!pending_objects_.empty() || !pending_components_.empty()); ++round) {
    // Taking the list leaves an empty one for whatever the hooks queue, which then waits for a
    // later step or round. After 16 rounds the rest stays queued for the next call.
    auto components = std::move(pending_components_);
    pending_components_.clear();
    for (auto& c : components) {
      if (c) DestroyNow(c.get());
    }
    auto objects = std::move(pending_objects_);
    pending_objects_.clear();
    for (auto& o : objects) {
      // The test is needed because destroying an earlier entry may already have deleted this one,
      // as when a parent and its child are both queued.
      if (o) DestroyNow(o.get());
    }
  }
}

void SceneManager::ApplySceneRequests() {
  // Requests made by hooks during this loop land in the emptied queue and wait for the next call.
  // The others run in the order they were made, and unloading a scene that is not loaded does
  // nothing.
  auto requests = std::move(requests_);
  requests_.clear();
  for (auto& r : requests) {
    if (r.kind == Request::Kind::Load) {
      std::vector<std::string> reasons;
      if (!Load(r.name, r.mode, reasons)) FailLoad(r.name, reasons);
    } else if (Scene* scene = GetSceneByName(r.name)) {
      UnloadNow(scene);
    }
  }
}

void SceneManager::Clear() {
  while (!scenes_.empty()) UnloadNow(scenes_.back().get());
  // UnloadNow only handles scenes in scenes_, so the surviving scene's hooks are run here and a
  // fresh one replaces it. The queues are cleared last, because the hooks may have added to them.
  for (GameObject* root : surviving_->roots()) Lifecycle::RunDestroyHooks(*root);
  surviving_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  pending_objects_.clear();
  pending_components_.clear();
  delayed_.clear();
}

}  // namespace engine
