#include "app/audit_hints.h"

#include <map>
#include <set>

#include "game/hints/hint_file.h"

namespace app {

namespace {

struct HintLanguage {
  const char* code;
  const char* folder;
};
constexpr HintLanguage kLanguages[] = {
    {"ja", "Language/ja/"}, {"en", "Language/en/"}, {"zh-Hans", "Language/ch_kan/"},
    {"zh-Hant", "Language/ch_han/"}, {"ko", "Language/ko/"}};

bool Filled(const std::optional<std::string>& hint) {
  return hint && hint->find_first_not_of(" \t\r\n") != std::string::npos;
}

// The checkpoints the needs of `index` report, looking through needs that report none.
void NeededCheckpoints(const StepGraph& g, const std::vector<std::vector<size_t>>& needs, size_t index,
                       std::set<int>& out) {
  for (size_t j : needs[index]) {
    if (g.steps[j].checkpoint) {
      out.insert(*g.steps[j].checkpoint);
    } else {
      NeededCheckpoints(g, needs, j, out);
    }
  }
}

void AuditOrder(const StepGraph& g, AuditReport& report) {
  auto needs = g.NeedIndices();
  for (size_t i = 0; i < g.steps.size(); ++i) {
    if (!g.steps[i].checkpoint) continue;
    std::set<int> before;
    NeededCheckpoints(g, needs, i, before);
    int own = *g.steps[i].checkpoint;
    std::string thing = g.file + ":" + std::to_string(g.steps[i].line) + ": step '" + g.steps[i].name + "'";
    if (!before.empty() && own < *before.begin()) {
      report.Add(AuditReport::Mark::Fail, "hint order", thing,
                 "reports checkpoint " + std::to_string(own) + ", earlier than all its needs report (from " +
                     std::to_string(*before.begin()) + ")");
    }
  }
}

}  // namespace

void AuditHints(engine::Engine& engine, int stage_no, const std::vector<StepGraph>& graphs, AuditReport& report) {
  std::map<int, std::string> reported;  // checkpoint: the step that reports it
  for (auto& g : graphs) {
    for (auto& s : g.steps) {
      if (s.checkpoint) reported.emplace(*s.checkpoint, g.file + " step '" + s.name + "'");
    }
    AuditOrder(g, report);
  }
  std::set<int> recorded;
  for (auto& lang : kLanguages) {
    std::string path = HintFilePath(lang.folder, stage_no);
    std::map<int, const HintData*> records;
    auto hints = LoadHintFile(engine.resources().locator(), path, engine.log());
    for (auto& h : hints) {
      records.emplace(h.m_CheckPoint, &h);
      recorded.insert(h.m_CheckPoint);
    }
    for (auto& [checkpoint, step] : reported) {
      std::string thing = path + " checkpoint " + std::to_string(checkpoint);
      auto it = records.find(checkpoint);
      if (it == records.end()) {
        report.Add(AuditReport::Mark::Fail, "hint", thing, std::string(lang.code) + ": no record (reported by " + step + ")");
      } else if (!Filled(it->second->m_Hint1) || !Filled(it->second->m_Hint2)) {
        report.Add(AuditReport::Mark::Fail, "hint", thing, std::string(lang.code) + ": needs two non-empty hints");
      } else {
        report.Add(AuditReport::Mark::Ok, "hint", thing, std::string(lang.code) + ": two hints");
      }
    }
  }
  for (int checkpoint : recorded) {
    if (!reported.count(checkpoint)) {
      report.Add(AuditReport::Mark::Fail, "hint", HintFilePath("Language/*/", stage_no) + " checkpoint " + std::to_string(checkpoint),
                 "has hints but no step reports it (an orphan)");
    }
  }
}

}  // namespace app
