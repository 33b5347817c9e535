/*
 * Plays a step graph in several orders and reports which of them reach the end. RunSolve loads the
 * graph, then gives each order its own StageRun and save file, enters the stage and hands over to
 * SolveFrom. SolveFrom works through the order, skips what is already done and stops at the first
 * fault, which travels back in the SolveFailure for printing.
 */
#include "app/solver.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include <unistd.h>

namespace app {

namespace {

std::string At(const StepGraph& graph, int line) { return graph.file + ":" + std::to_string(line) + ": "; }

// Frames a step's effects may take after its last script step (a piece flying to the
// counter, a lid opening) before its `done` is checked.
constexpr float kStepSettleSeconds = 5;

// Checks before each wait, so effects that are already there cost no frames. Otherwise up to 5 *
// 10 = 50 waits of 0.1 s, and a last check for what the final wait brought.
bool WaitForDone(StageRun& run, const GraphStep& step) {
  for (int i = 0; i < static_cast<int>(kStepSettleSeconds * 10); ++i) {
    if (run.AllDone(step)) return true;
    run.Wait(0.1f);
  }
  return run.AllDone(step);
}

}  // namespace

// The process id keeps solvers running side by side apart, `purpose` the plays within one process.
std::string WorkPrefsFile(const std::string& purpose) {
  return (std::filesystem::temp_directory_path() /
          ("whiskerlock-" + std::to_string(getpid()) + "-" + purpose + ".prefs.txt"))
      .string();
}

std::string DescribeOrder(const StepGraph& graph, int order_no, const std::vector<size_t>& order) {
  std::string out = "order " + std::to_string(order_no) + " (";
  for (size_t i = 0; i < order.size(); ++i) out += (i ? ", " : "") + graph.steps[order[i]].name;
  return out + ")";
}

// Only a `done` fault sets the expectation; the others write just the message, so pass in a fresh
// SolveFailure.
bool SolveFrom(StageRun& run, const StepGraph& graph, const std::vector<size_t>& order, SolveFailure* out) {
  std::string* failure = &out->message;
  for (size_t index : order) {
    const GraphStep& step = graph.steps[index];
    // What holds is judged in the stage, not where a monkey may have wandered.
    run.ReturnToStage();
    if (run.AllDone(step)) continue;
    std::string where = At(graph, step.line) + "step '" + step.name + "'";
    std::string why;
    if (!run.ReachView(step.view, &why)) {
      *failure = where + ": cannot reach its view " + step.view + ": " + why;
      return false;
    }
    std::vector<std::string> failures;
    if (run.Play(step.actions, &failures) > 0) {
      *failure = where + ": " + failures.front();
      return false;
    }
    if (!WaitForDone(run, step)) {
      // No frame has run since the last check, so the condition that failed there is found again.
      for (auto& c : step.done) {
        if (!run.Holds(c)) {
          *failure = At(graph, c.line) + "step '" + step.name + "': " + c.Describe() + " does not hold once it is done";
          out->expectation = c.AsExpectation();
          return false;
        }
      }
    }
    // Checked after the wait for `done`, since the report may come during those frames.
    if (step.checkpoint && !run.ReportedCheckpoint(*step.checkpoint)) {
      *failure = where + ": hint checkpoint " + std::to_string(*step.checkpoint) + " was not reported";
      return false;
    }
    if (run.stalled()) {
      *failure = where + ": " + *run.stalled();
      return false;
    }
    // The count runs over the whole play: an error logged while entering the stage shows at the
    // first step played.
    if (run.errors_logged() > 0) {
      *failure = where + ": an error was logged";
      return false;
    }
  }
  return true;
}

int RunSolve(const Options& options) {
  std::vector<std::string> errors;
  auto graph = LoadStepGraph(options.solve_file, &errors);
  for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  if (!graph) return 1;
  if (!options.prefs_file.empty()) graph->prefs = options.prefs_file;
  int failed = 0;
  for (int k = 0; k < options.orders; ++k) {
    auto started = std::chrono::steady_clock::now();
    auto order = StepOrder(*graph, k, options.seed);
    std::string prefs = WorkPrefsFile("solve-" + std::to_string(k));
    SolveFailure failure;
    bool ok = false;
    long long frames = 0;
    {
      // The block ends the run, and its engine, before the save file is removed. The frame count
      // and log tail must be taken inside it.
      StageRun run(options, *graph, prefs);
      ok = run.Enter(&failure.message) && SolveFrom(run, *graph, order, &failure);
      frames = run.engine().time().frame_count();
      if (!ok) failure.message += "\n  log tail:\n" + run.LogTail();
    }
    std::filesystem::remove(prefs);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s: %s: %s, %lld frames, %.1f s\n", options.solve_file.c_str(), DescribeOrder(*graph, k, order).c_str(),
                ok ? "solved" : "FAILED", frames, wall);
    if (!ok) {
      std::fprintf(stderr, "%s: %s\n%s\n", options.solve_file.c_str(), DescribeOrder(*graph, k, order).c_str(),
                   failure.message.c_str());
      ++failed;
    }
  }
  std::printf("%s: %d of %d orders solved\n", options.solve_file.c_str(), options.orders - failed, options.orders);
  // One failed order is enough for exit code 1.
  return failed ? 1 : 0;
}

}  // namespace app
