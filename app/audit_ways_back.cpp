/*
 * Checks that the player can leave each view and get to it. Measure is called once a view is on
 * screen and notes a visible target that leads elsewhere; Report compares those notes with the
 * view graph when all views have been visited.
 */
#include "app/audit_ways_back.h"

#include <algorithm>

#include "app/tap_targets.h"

namespace app {

void WaysBackSurvey::Measure(engine::Engine& engine, const ViewGraph& graph, engine::GameObject& view) {
  // Creates an empty entry if there is none, which the report reads as "no way out".
  std::string& way = way_out_[&view];
  for (auto& e : graph.edges) {
    // Edges without a trigger cannot be tapped, and one that leads back to the same view is no way
    // out.
    if (e.from.get() != &view || !e.trigger || !e.to || e.to.get() == &view) continue;
    // Asks about the scene as it stands, so the view must be the one shown.
    if (TappableNow(engine, *e.trigger)) {
      way = e.trigger->Path() + " to " + e.to->Path();
      return;
    }
  }
}

void WaysBackSurvey::Report(const ViewGraph& graph, AuditReport& report) const {
  auto reachable = graph.Reachable();
  for (size_t i = 0; i < graph.views.size(); ++i) {
    engine::GameObject* view = graph.views[i].get();
    if (!view) continue;
    bool entry = std::any_of(graph.edges.begin(), graph.edges.end(), [&](auto& e) { return e.entry && e.to.get() == view; });
    // The first view and those entered through an entry edge need no way back, though they must
    // still be reachable.
    if (i > 0 && !entry) {
      auto it = way_out_.find(view);
      bool has_way = it != way_out_.end() && !it->second.empty();
      report.Add(has_way ? AuditReport::Mark::Ok : AuditReport::Mark::Fail, "way back", view->Path(),
                 has_way ? it->second : "no visible target leads to another view");
    }
    bool reached = std::find(reachable.begin(), reachable.end(), view) != reachable.end();
    // Both texts name the first view as the starting point, so it must exist.
    report.Add(reached ? AuditReport::Mark::Ok : AuditReport::Mark::Fail, "reachable", view->Path(),
               reached ? "from " + graph.views.front()->Path() : "no way there from " + graph.views.front()->Path());
  }
}

}  // namespace app
