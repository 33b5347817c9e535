/*
 * Checks a stage's hint files against the checkpoints its steps report. AuditHints first gathers
 * the reported checkpoints from all graphs, then loads the hint file of each language and looks up
 * every reported checkpoint in it. The opposite check, for records no step reports, runs once at
 * the end over the checkpoints of all languages together. Text fitting is done along the way, and
 * the order check works on each graph alone, as needs are indices into that graph's own steps.
 */
#include "app/audit_hints.h"

#include <map>
#include <set>
#include <string_view>

#include "app/audit_texts.h"
#include "engine/platform/device.h"
#include "game/core/commondata.h"
#include "game/hints/hint_file.h"

namespace app {

namespace {

// The code picks the font and labels the messages, while the folder builds the path; the two can
// differ, as with zh-Hans and ch_kan, so both are kept.
struct HintLanguage {
  const char* code;
  const char* folder;
};
constexpr HintLanguage kLanguages[] = {
    {"ja", "Language/ja/"}, {"en", "Language/en/"}, {"zh-Hans", "Language/ch_kan/"},
    {"zh-Hant", "Language/ch_han/"}, {"ko", "Language/ko/"}};

// The language the game shows for a language code, however it is written (zh_TW, en-US).
CommonData::eLANG_LIST ShownLanguage(std::string_view code) {
  return CommonData::LanguageFromDevice(engine::ParseLanguageCode(code));
}

// A hint that is unset, empty or made of blanks and line breaks alone counts as not filled.
bool Filled(const std::optional<std::string>& hint) {
  return hint && hint->find_first_not_of(" \t\r\n") != std::string::npos;
}

// The checkpoints the needs of `index` report, looking through needs that report none.
void NeededCheckpoints(const StepGraph& g, const std::vector<std::vector<size_t>>& needs, size_t index,
                       std::set<int>& out) {
  // The walk stops at the first reporting step on each path. If C needs B, B reports nothing and B
  // needs A, which reports 2, then C gets 2, and what A needs is not looked at. The needs must not
  // form a loop of silent steps, or the recursion would not end.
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
    // The set is sorted, so its first entry is the smallest. With needs reporting 3 and 5, an own
    // checkpoint of 3 or 4 passes and 2 fails. A step with no reporting need has nothing to be
    // compared with.
    if (!before.empty() && own < *before.begin()) {
      report.Add(AuditReport::Mark::Fail, "hint order", thing,
                 "reports checkpoint " + std::to_string(own) + ", earlier than all its needs report (from " +
                     std::to_string(*before.begin()) + ")");
    }
  }
}

void AuditFit(engine::Engine& engine, const engine::TextLabel& panel, const HintLanguage& lang, const std::string& thing,
              const HintData& record, AuditReport& report) {
  const engine::FontFace face = engine::FontFaceForLanguage(lang.code);
  // Pointers to the record's own fields, so that comparing addresses below tells hint 1 from hint
  // 2 even when their texts are equal.
  for (const auto* hint : {&record.m_Hint1, &record.m_Hint2}) {
    if (!Filled(*hint)) continue;
    for (float scale : {1.0f, CommonData::kLargeTextScale}) {
      auto [fits, line] = FitInLabel(engine, panel, **hint, face, scale);
      report.Add(fits ? AuditReport::Mark::Ok : AuditReport::Mark::Fail, "hint text",
                 thing + (hint == &record.m_Hint1 ? " hint 1" : " hint 2") + (scale == 1 ? "" : " (larger text)"),
                 std::string(lang.code) + ": " + line);
    }
  }
}

}  // namespace

void AuditHints(engine::Engine& engine, int stage_no, const std::vector<StepGraph>& graphs,
                const engine::TextLabel* hint_panel, const std::string& fit_language, AuditReport& report) {
  std::map<int, std::string> reported;  // checkpoint: the step that reports it
  for (auto& g : graphs) {
    for (auto& s : g.steps) {
      // The first step to report a checkpoint is the one named in messages; emplace ignores later
      // ones.
      if (s.checkpoint) reported.emplace(*s.checkpoint, g.file + " step '" + s.name + "'");
    }
    AuditOrder(g, report);
  }
  std::set<int> recorded;
  for (auto& lang : kLanguages) {
    std::string path = HintFilePath(lang.folder, stage_no);
    std::map<int, const HintData*> records;
    // Must stay alive and unchanged while the records map is used, as the map points into it.
    auto hints = LoadHintFile(engine.resources().locator(), path, engine.log());
    for (auto& h : hints) {
      // Of two records with the same checkpoint the first is the one checked for two hints, but
      // both are measured against the panel.
      records.emplace(h.m_CheckPoint, &h);
      recorded.insert(h.m_CheckPoint);
      // Both codes go through the game's own choice of language, so different spellings of one
      // language compare equal.
      if (hint_panel && (fit_language.empty() || ShownLanguage(fit_language) == ShownLanguage(lang.code))) {
        AuditFit(engine, *hint_panel, lang, path + " checkpoint " + std::to_string(h.m_CheckPoint), h, report);
      }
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
  // One language with such a record is enough to get here, and it gives a single line whose path
  // has a star for the language. If no graph was loaded, all recorded checkpoints end up here.
  for (int checkpoint : recorded) {
    if (!reported.count(checkpoint)) {
      report.Add(AuditReport::Mark::Fail, "hint", HintFilePath("Language/*/", stage_no) + " checkpoint " + std::to_string(checkpoint),
                 "has hints but no step reports it (an orphan)");
    }
  }
}

}  // namespace app
