#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/engine.h"

class BgChanger;

namespace app {

// A way from one view of a room to another: tapping `trigger` (a touch event that switches
// the view, or one whose event list calls the view switcher) shows `to`.
struct ViewEdge {
  engine::Ref<engine::GameObject> from;
  engine::Ref<engine::GameObject> trigger;
  engine::Ref<engine::GameObject> to;
};

// The views of the current scene's view switcher and the ways between them, read from
// the scene's touch events as they are now (a removed arrow is no way any more).
struct ViewGraph {
  engine::Ref<BgChanger> changer;
  std::vector<engine::Ref<engine::GameObject>> views;  // the switcher's list; the first is the start
  std::vector<ViewEdge> edges;

  // The views reachable from the first.
  std::vector<engine::GameObject*> Reachable() const;
};

// Empty (no changer) in scenes without a view switcher.
ViewGraph BuildViewGraph(engine::Engine& engine);

// True when `object` and its parents up to its view are active: it shows whenever the
// view does.
bool ShowsWithView(const engine::GameObject& object, const engine::GameObject& view);

// The first edge of a shortest way from `from` to `to`, taking only edges whose trigger
// shows with its view and, out of `from`, can be tapped now (`tappable`). None when there
// is no way.
const ViewEdge* FirstHop(const ViewGraph& graph, engine::GameObject* from, engine::GameObject* to,
                         const std::function<bool(engine::GameObject&)>& tappable);

}  // namespace app
