#pragma once

#include <map>
#include <string>

#include "app/audit_report.h"
#include "app/view_graph.h"

namespace app {

// Every view but the first has a target a player sees that leads to another view, and
// every view can be reached from the first.
class WaysBackSurvey {
 public:
  // While `view` shows: the first tappable way out of it, if any.
  void Measure(engine::Engine& engine, const ViewGraph& graph, engine::GameObject& view);
  void Report(const ViewGraph& graph, AuditReport& report) const;

 private:
  std::map<const engine::GameObject*, std::string> way_out_;  // view: its way out (empty: none)
};

}  // namespace app
