#pragma once

#include <set>
#include <string>
#include <utility>

#include "app/audit_report.h"
#include "engine/engine.h"

namespace app {

// Where two room targets overlap, the one whose picture is drawn on top must be the one a
// tap hits; else the player taps what they see and gets the other.
class OverlapSurvey {
 public:
  void Measure(engine::Engine& engine);
  void Report(AuditReport& report) const;

 private:
  std::set<std::pair<std::string, std::string>> wrong_;  // drawn on top, hit instead
};

}  // namespace app
