/*
 * Turns changes of activity into hook calls. Flags on the component record which hooks were
 * called, so a refresh can be repeated without calling them twice. Refresh and destruction gather
 * the subtree as references before visiting it, since hooks may change the tree meanwhile. In a
 * frame a component gets no update until RunFirstFrames has marked it started.
 */
#include "engine/core/lifecycle.h"

#include "engine/core/game_object.h"
#include "engine/core/safe_call.h"

namespace engine {

namespace {

void CollectSubtree(GameObject& root, std::vector<Ref<GameObject>>& out) {
  out.emplace_back(&root);
  for (size_t i = 0; i < root.child_count(); ++i) CollectSubtree(*root.child(i), out);
}

// Components of an object as references: hooks may add or destroy components meanwhile.
std::vector<Ref<Component>> ComponentsOf(const GameObject& object) {
  std::vector<Ref<Component>> out;
  out.reserve(object.component_count());
  for (size_t i = 0; i < object.component_count(); ++i) out.emplace_back(object.component(i));
  return out;
}

}  // namespace

void Lifecycle::Create(Component& c) {
  if (c.created_) return;
  // Set before the hook, so that a refresh started from inside OnCreate does not call it again.
  c.created_ = true;
  SafeCall([&] { return c.Describe() + " on creation"; }, [&] { c.OnCreate(); });
}

void Lifecycle::Enable(Component& c) {
  if (c.live_enabled_ || c.destroyed_) return;
  c.live_enabled_ = true;
  SafeCall([&] { return c.Describe() + " when enabled"; }, [&] { c.OnEnable(); });
}

void Lifecycle::Disable(Component& c) {
  if (!c.live_enabled_) return;
  c.live_enabled_ = false;
  SafeCall([&] { return c.Describe() + " when disabled"; }, [&] { c.OnDisable(); });
}

void Lifecycle::RefreshComponent(Component& c) {
  if (c.destroyed_) return;
  bool active = c.game_object().active_in_hierarchy();
  if (active) {
    // Runs for a disabled component too; only OnEnable waits for the enabled flag.
    Create(c);
    // OnCreate may have disabled the component or deactivated the object.
    if (c.enabled_ && c.game_object().active_in_hierarchy() && !c.destroyed_) Enable(c);
    else Disable(c);
  } else {
    Disable(c);
  }
}

void Lifecycle::Refresh(GameObject& root) {
  std::vector<Ref<GameObject>> objects;
  CollectSubtree(root, objects);
  for (auto& ref : objects) {
    GameObject* object = ref.get();
    if (!object) continue;
    for (auto& c : ComponentsOf(*object)) {
      // Activity is read anew for each component, so if an early hook switches the root off, later
      // components are not enabled.
      if (c) RefreshComponent(*c);
    }
  }
}

void Lifecycle::RunDestroyHooks(Component& c) {
  if (c.destroyed_) return;
  Disable(c);
  c.destroyed_ = true;
  // A component that was never active has had no OnCreate and gets no OnDestroy either.
  if (c.created_) SafeCall([&] { return c.Describe() + " on destruction"; }, [&] { c.OnDestroy(); });
}

// Everything is disabled before anything is destroyed: for A with child B, OnDisable goes to A and
// B, then OnDestroy to A and B.
void Lifecycle::RunDestroyHooks(GameObject& root) {
  std::vector<Ref<GameObject>> objects;
  CollectSubtree(root, objects);
  for (auto& ref : objects) {
    if (!ref) continue;
    for (auto& c : ComponentsOf(*ref)) {
      if (c) Disable(*c);
    }
  }
  for (auto& ref : objects) {
    if (!ref) continue;
    for (auto& c : ComponentsOf(*ref)) {
      if (c) RunDestroyHooks(*c);
    }
  }
}

void Lifecycle::RunFirstFrames(const std::vector<GameObject*>& objects) {
  for (GameObject* object : objects) {
    if (!object->active_in_hierarchy()) continue;
    // Looks first without building the reference list, which most frames would otherwise allocate
    // for nothing.
    bool due = false;
    for (size_t i = 0; i < object->component_count() && !due; ++i) {
      due = !object->component(i)->started_ && object->component(i)->IsActiveAndEnabled();
    }
    if (!due) continue;
    for (auto& c : ComponentsOf(*object)) {
      // Checked again because an earlier hook in this loop may have disabled or deleted the
      // component.
      if (!c || c->started_ || !c->IsActiveAndEnabled()) continue;
      c->started_ = true;
      SafeCall([&] { return c->Describe() + " before its first frame"; }, [&] { c->OnFirstFrame(); });
    }
  }
}

void Lifecycle::RunUpdates(const std::vector<GameObject*>& objects) {
  for (GameObject* object : objects) {
    if (!object->active_in_hierarchy()) continue;
    // The count is read at each step, so a component added by an update is reached in this pass
    // but skipped, its started_ being false.
    for (size_t i = 0; i < object->component_count(); ++i) {
      Component* c = object->component(i);
      if (!c->started_ || !c->IsActiveAndEnabled()) continue;
      SafeCall([&] { return c->Describe() + " every frame"; }, [&] { c->OnUpdate(); });
    }
  }
}

}  // namespace engine
