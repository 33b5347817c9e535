#pragma once

#include <vector>

namespace engine {

class Component;
class GameObject;

// Runs the component hooks when objects become active or inactive, in the order of the
// object model: per object, each component's OnCreate (first time only) then OnEnable.
class Lifecycle {
 public:
  // After `root`'s own flag or parent changed: brings every object of its subtree in line
  // with whether it is now active in the hierarchy.
  static void Refresh(GameObject& root);
  // One component after its enabled flag changed or it was added.
  static void RefreshComponent(Component& component);
  // Disables and destroys the hooks of a whole subtree (before it is deleted).
  static void RunDestroyHooks(GameObject& root);
  static void RunDestroyHooks(Component& component);
  // Before-first-frame hooks of every component that is due, in hierarchy order.
  static void RunFirstFrames(const std::vector<GameObject*>& objects);
  static void RunUpdates(const std::vector<GameObject*>& objects);

 private:
  static void Create(Component& c);
  static void Enable(Component& c);
  static void Disable(Component& c);
};

}  // namespace engine
