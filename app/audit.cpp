/*
 * Walks a list of scenes, brings each into the states a player can see, and ends with one table
 * and an exit code. RunAudit settles the options and the scene list; AuditScene then starts a
 * separate run per scene, lets the surveys measure state after state, and has them report only
 * when the measuring is over. That order matters because the surveys merge what they saw of the
 * same object in several states. One report is shared by the whole audit, and its current file is
 * switched as the work moves on.
 */
#include "app/audit.h"

#include <cstdio>
#include <filesystem>

#include "app/audit_hints.h"
#include "app/audit_overlaps.h"
#include "app/audit_report.h"
#include "app/audit_targets.h"
#include "app/audit_texts.h"
#include "app/audit_ways_back.h"
#include "app/solver.h"
#include "app/stage_run.h"
#include "app/view_graph.h"
#include "game/room/bg_changer.h"

namespace app {

namespace {

namespace fs = std::filesystem;

const char* const kTitleStart = "/Title/StartButton";
// The options menu's second page, shown in place of its first.
const char* const kOptionFirstPage = "/MainCanvas/Panel";
const char* const kOptionSecondPage = "/MainCanvas/AccessPage";
const char* const kOptionScene = "Option";
// The label the first hint is shown in; the second hint's panel is its twin.
const char* const kHintPanelText = "/MainCanvas/Panel/HintData1/Text";

// The stage number a scene's name ends in ("Stage03": 3); 0 for other scenes.
int StageNumber(const std::string& scene) {
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  if (scene.size() < 2 || scene.rfind("Stage", 0) != 0) return 0;
  try {
    // Reads the leading digits and ignores what follows: "Stage12b" gives 12. With no digit after
    // the prefix stoi throws, which ends as 0, "no stage".
    return std::stoi(scene.substr(5));
  } catch (const std::exception&) {
    return 0;
  }
}

// A stage may lack either file, so a missing one is skipped without a line. A file that exists but
// does not load leaves its errors in the report.
std::vector<StepGraph> GraphsOf(const std::string& steps_dir, const std::string& scene, AuditReport& report) {
  std::vector<StepGraph> graphs;
  for (const char* name : {"steps.yaml", "bonus_steps.yaml"}) {
    fs::path file = fs::path(steps_dir) / scene / name;
    if (!fs::exists(file)) continue;
    std::vector<std::string> errors;
    if (auto g = LoadStepGraph(file.string(), &errors)) graphs.push_back(*g);
    for (auto& e : errors) report.Add(AuditReport::Mark::Fail, "steps", file.string(), e);
  }
  return graphs;
}

void AuditScene(const Options& options, const std::string& scene, AuditReport& report) {
  // A graph without steps: it only tells the run which scene to enter.
  StepGraph start;
  start.file = "(audit of " + scene + ")";
  start.scene = scene;
  std::string prefs = WorkPrefsFile("audit-" + scene);
  report.set_file("Scenes/" + scene + ".yaml");
  {
    StageRun run(options, start, prefs);
    std::string why;
    if (!run.Enter(&why)) {
      report.Add(AuditReport::Mark::Fail, "scene", scene, why);
      return;
    }
    std::string allowance_file = (fs::path(options.steps_dir) / "touch_allowances.yaml").string();
    std::vector<std::string> errors;
    auto allowances = LoadTouchAllowances(allowance_file, &errors);
    for (auto& e : errors) report.Add(AuditReport::Mark::Fail, "allowances", allowance_file, e);
    report.set_file("Scenes/" + scene + ".yaml");

    TargetSurvey targets;
    OverlapSurvey overlaps;
    WaysBackSurvey ways;
    TextSurvey texts;
    ViewGraph graph = BuildViewGraph(run.engine());
    // Settling comes first so that the surveys see the scene at rest. The ways back are measured
    // apart, as they need to know which view is shown.
    auto measure = [&] {
      run.Settle();
      run.Wait(0.2f);
      targets.Measure(run.engine());
      overlaps.Measure(run.engine());
      texts.Measure(run.engine());
    };
    // Without a view changer there are no views to step through, so the scene is measured as it
    // opens, then in the further states found by path.
    if (!graph.changer) {
      measure();
      auto& scenes = run.engine().scenes();
      if (engine::GameObject* second = scenes.FindPath(kOptionSecondPage)) {
        if (engine::GameObject* first = scenes.FindPath(kOptionFirstPage)) first->SetActive(false);
        second->SetActive(true);
        measure();
      }
      // A scene that opens on its title shows the rest after it.
      if (engine::GameObject* start = run.engine().scenes().FindPath(kTitleStart); start && start->active_in_hierarchy()) {
        Script past_title;
        past_title.file = scene + " (past the title)";
        past_title.steps = {TapStep(kTitleStart), WaitStep(6)};
        // Errors of this play are not reported; the measuring goes on with what the scene then
        // shows.
        std::vector<std::string> ignored;
        run.Play(past_title, &ignored);
        run.CloseOverlays();
        measure();
      }
    } else {
      for (auto& view : graph.views) {
        if (!view) continue;
        // A view inside content that shows later (a bonus stage) is audited shown.
        for (engine::GameObject* o = view->parent(); o; o = o->parent()) {
          if (!o->active_self()) o->SetActive(true);
        }
        // Done after the parents are switched on, since a view under an inactive parent would stay
        // hidden and yield no targets.
        graph.changer->InstantChange(view.get());
        measure();
        ways.Measure(run.engine(), graph, *view);
      }
      // Waits for the loop to end, because it judges all the views of the graph at once.
      ways.Report(graph, report);
    }
    targets.Report(scene, allowances, allowance_file, report);
    overlaps.Report(report);
    texts.Report(report);
    // The picture lines come from the build's list, not from the scene file, so they are printed
    // without a file prefix.
    report.set_file("");
    AuditTextPictures(&texts.pictures(), report);
    // The surveys have already reported, so the menu loaded here adds nothing to their results.
    // Scenes with stage number 0 have no hints to check.
    if (int stage = StageNumber(scene)) {
      // The hints are drawn in the options menu's panel: opened over the stage to measure them.
      run.engine().scenes().LoadScene(kOptionScene, engine::LoadMode::Additive);
      run.Wait(0.1f);
      engine::GameObject* panel = run.engine().scenes().FindPath(kHintPanelText);
      AuditHints(run.engine(), stage, GraphsOf(options.steps_dir, scene, report),
                 panel ? panel->GetComponent<engine::TextLabel>() : nullptr, options.lang, report);
    }
  }
  // The inner block has closed by now, so the run that used this file is gone before the file is.
  fs::remove(prefs);
}

}  // namespace

int RunAudit(const Options& given) {
  Options options = given;
  if (options.steps_dir.empty()) options.steps_dir = WL_SOURCE_TESTS;
  std::vector<std::string> scenes;
  if (!options.audit_scene.empty()) {
    scenes.push_back(options.audit_scene);
  } else {
    // A throwaway run, started just to read the build list. It lives in this block, so it is gone
    // before the first scene is audited.
    StepGraph none;
    StageRun probe(options, none, WorkPrefsFile("audit-list"));
    engine::DataErrors errors;
    probe.engine().Start(&errors);
    scenes = probe.engine().scenes().build_list();
    scenes.push_back("Option");
  }
  AuditReport report;
  for (auto& scene : scenes) AuditScene(options, scene, report);
  // Every picture of the text table, also those no scene shows at its start.
  if (options.audit_scene.empty()) AuditTextPictures(nullptr, report);
  report.Print();
  // Warnings and allowed targets leave the result at 0.
  return report.failures() > 0 ? 1 : 0;
}

}  // namespace app
