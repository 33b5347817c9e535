/*
 * Models a room as a graph of views and finds ways through it. BuildViewGraph collects edges from
 * the touch components under each view, Reachable follows them from the first view regardless of
 * triggers, and FirstHop searches for a route a player could tap. FirstHop gives one edge only, so
 * a caller takes a step and asks again with a graph of the room as it then is.
 */
#include "app/view_graph.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>

#include "game/room/bg_changer.h"
#include "game/room/touch_change_tex.h"
#include "game/room/touch_event.h"

namespace app {

namespace {

bool SwitchesView(const engine::EventCall& call) {
  return call.component_name == "BgChanger" &&
         (call.op_name == "Change" || call.op_name == "ScaleChange" || call.op_name == "InstantChange");
}

// Calls whose argument is not a string, or whose path finds no object, make no edge.
void AddCalls(ViewGraph& g, engine::Engine& engine, engine::GameObject* view, engine::GameObject* trigger,
              const engine::EventList& list) {
  for (auto& call : list.calls) {
    auto* path = std::get_if<std::string>(&call.arg);
    if (!SwitchesView(call) || !path) continue;
    if (engine::GameObject* to = engine.scenes().FindPath(*path)) g.edges.push_back({view, trigger, to});
  }
}

}  // namespace

// The result doubles as the visited list, so loops between views end and the first view comes
// first.
std::vector<engine::GameObject*> ViewGraph::Reachable() const {
  std::vector<engine::GameObject*> seen;
  if (views.empty() || !views.front()) return seen;
  std::deque<engine::GameObject*> queue{views.front().get()};
  seen.push_back(views.front().get());
  while (!queue.empty()) {
    engine::GameObject* at = queue.front();
    queue.pop_front();
    for (auto& e : edges) {
      if (e.from.get() != at || !e.to) continue;
      if (std::find(seen.begin(), seen.end(), e.to.get()) != seen.end()) continue;
      seen.push_back(e.to.get());
      queue.push_back(e.to.get());
    }
  }
  return seen;
}

ViewGraph BuildViewGraph(engine::Engine& engine) {
  ViewGraph g;
  g.changer = engine.scenes().FindObjectOfType<BgChanger>(true);
  if (!g.changer) return g;
  for (auto& v : g.changer->m_BgList) {
    if (v) g.views.push_back(v.get());
  }
  for (auto& v : g.views) {
    for (TouchEvent* touch : v->GetComponentsInChildren<TouchEvent>(true)) {
      engine::GameObject* trigger = &touch->game_object();
      // One touch can give several edges: this one and one for each switching call in its event
      // list.
      if (touch->m_ChangeBg) g.edges.push_back({v, trigger, touch->m_ChangeBg});
      AddCalls(g, engine, v.get(), trigger, touch->m_Events);
    }
    for (TouchChangeTex* touch : v->GetComponentsInChildren<TouchChangeTex>(true)) {
      AddCalls(g, engine, v.get(), &touch->game_object(), touch->m_Events);
    }
  }
  return g;
}

// The view's own flag is not tested, so the answer also holds for a view that is not shown at
// present.
bool ShowsWithView(const engine::GameObject& object, const engine::GameObject& view) {
  for (const engine::GameObject* o = &object; o && o != &view; o = o->parent()) {
    if (!o->active_self()) return false;
  }
  return true;
}

// The pointer leads into `graph.edges` and is good only as long as they are unchanged. It is also
// null when `from` equals `to`.
const ViewEdge* FirstHop(const ViewGraph& graph, engine::GameObject* from, engine::GameObject* to,
                         const std::function<bool(engine::GameObject&)>& tappable) {
  // Breadth first, remembering through which first edge each view was reached.
  std::map<engine::GameObject*, const ViewEdge*> first;
  std::deque<engine::GameObject*> queue{from};
  first[from] = nullptr;
  while (!queue.empty()) {
    engine::GameObject* at = queue.front();
    queue.pop_front();
    if (at == to) return first[at];
    for (auto& e : graph.edges) {
      if (e.from.get() != at || !e.trigger || !e.to || first.count(e.to.get())) continue;
      if (!ShowsWithView(*e.trigger, *at)) continue;
      // Only triggers in the starting view are put to `tappable`; later views are not on show yet.
      if (at == from && !tappable(*e.trigger)) continue;
      // Later views inherit the first edge: on A to B to C, C gets the edge from A to B.
      first[e.to.get()] = at == from ? &e : first[at];
      queue.push_back(e.to.get());
    }
  }
  return nullptr;
}

}  // namespace app
