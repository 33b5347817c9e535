#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/stage_run.h"
#include "app/step_graph.h"

namespace app {

// Why a solve stopped: the file, the step and what did not hold, and, when it was a
// `done` entry, the script step that checks it.
struct SolveFailure {
  std::string message;
  std::optional<ScriptStep> expectation;
};

// Plays the steps of `order` that are not done yet, each from its view, reached through
// the room's own ways; checks each step's `done` and checkpoint. False (and why) on a fault.
bool SolveFrom(StageRun& run, const StepGraph& graph, const std::vector<size_t>& order, SolveFailure* failure);

// "order 2 (key, drawer, ...)"
std::string DescribeOrder(const StepGraph& graph, int order_no, const std::vector<size_t>& order);

// --solve STEPS [--orders K] [--seed N]: K plays from the starting save, each in another
// order the graph allows. Prints a line per order; returns the exit code.
int RunSolve(const Options& options);

// The save file a play uses, in the temporary folder, one per process and play.
std::string WorkPrefsFile(const std::string& purpose);

}  // namespace app
