/*
 * Plays random events in a stage, solves the rest, and on a failure looks for a shorter list of
 * events with the same fault. MonkeyPlay::Play serves each phase: it draws the events the first
 * time, replays recorded ones for the trials of the shrinking, and replays the result once more
 * with a trace. Each play begins with a new StageRun, so a trial does not depend on the one
 * before. The traced play is what gets written as a script.
 */
#include "app/monkey.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/monkey_events.h"
#include "app/run_invariants.h"
#include "app/script_writer.h"
#include "app/shrink.h"
#include "app/solver.h"
#include "app/stage_run.h"

namespace app {

namespace {

using Event = std::vector<ScriptStep>;

// Replays of the events the shrinking may try.
constexpr int kShrinkBudget = 60;

// What one play came to. events_played includes the event that failed, and trace stays empty
// without tracing, apart from a failed expectation that Solve adds.
struct Outcome {
  bool failed = false;
  std::string failure;
  size_t events_played = 0;
  long long frames = 0;
  std::vector<ScriptStep> trace;
};

class MonkeyPlay {
 public:
  MonkeyPlay(const Options& options, const StepGraph& graph) : options_(options), graph_(graph) {}

  // Draws `count` new events (filling `events`) or replays the given ones, then solves.
  Outcome Play(std::vector<Event>& events, bool draw, int count, bool trace) {
    Outcome out;
    std::string prefs = WorkPrefsFile("monkey-" + std::to_string(options_.monkey_seed));
    {
      // The block destroys the run before its save file is removed below.
      StageRun run(options_, graph_, prefs);
      if (trace) run.set_trace(&out.trace);
      // A stage that cannot be entered is a failure with no events played.
      if (!run.Enter(&out.failure)) {
        out.failed = true;
        return out;
      }
      // Seeded afresh in each play and used just for drawing; a replay takes its steps from the
      // list and draws nothing.
      std::mt19937_64 random(options_.monkey_seed);
      size_t total = draw ? static_cast<size_t>(count) : events.size();
      for (size_t i = 0; i < total && !out.failed; ++i) {
        // Drawn one at a time, after the event before has been played, because the choice depends
        // on what the stage shows at that moment.
        if (draw) events.push_back(NextMonkeyEvent(run, random));
        PlayEvent(run, events[i], i, out);
        out.events_played = i + 1;
      }
      if (!out.failed) Solve(run, out);
      out.frames = run.engine().time().frame_count();
      if (out.failed) out.failure += "\n  log tail:\n" + run.LogTail();
      run.FlushTrace();
    }
    std::filesystem::remove(prefs);
    return out;
  }

 private:
  // An event fails in one of three ways: it throws, it leaves the stage with no way back in, or it
  // breaks an invariant. The checks run in that order, since the invariants are looked at with the
  // play back in the stage.
  void PlayEvent(StageRun& run, const Event& event, size_t index, Outcome& out) {
    Script script;
    script.file = "monkey event " + std::to_string(index + 1);
    script.steps = event;
    // A random tap that finds nothing there is no fault; what it leaves behind may be.
    std::vector<std::string> ignored;
    try {
      run.Play(script, &ignored);
    } catch (const std::exception& e) {
      out.failed = true;
      out.failure = "event " + std::to_string(index + 1) + ": an exception: " + e.what();
      return;
    }
    // A scene change the event began (home from the options menu) ends after its fade.
    run.Settle();
    std::string elsewhere;
    // Being outside the stage is no fault by itself: the way back through the window is tried
    // first, and the failure is reported when that does not work either.
    if (!run.InStage(&elsewhere) && !run.EnterThroughWindow(&elsewhere)) {
      out.failed = true;
      out.failure = "after event " + std::to_string(index + 1) + ": cannot go back into the stage: " + elsewhere;
      return;
    }
    if (auto broken = BrokenInvariant(run)) {
      out.failed = true;
      out.failure = "after event " + std::to_string(index + 1) + ": " + *broken;
    }
  }

  void Solve(StageRun& run, Outcome& out) {
    SolveFailure failure;
    // Order 0 is the file's own order of steps.
    if (SolveFrom(run, graph_, StepOrder(graph_, 0, options_.seed), &failure)) return;
    out.failed = true;
    out.failure = "the rest cannot be solved: " + failure.message;
    if (failure.expectation) {
      // The recorded steps must be in the trace before the expectation is added, so that the
      // script ends with the check that fails.
      run.FlushTrace();
      out.trace.push_back(*failure.expectation);
    }
  }

  const Options& options_;
  const StepGraph& graph_;
};

// The fault without where in the events it came: "after event 17: an error was logged"
// and "after event 3: an error was logged" are the same fault.
std::string FaultOf(const std::string& failure) {
  // The log tail after the first line differs from play to play, so it is left out of the
  // comparison.
  std::string first_line = failure.substr(0, failure.find('\n'));
  auto colon = first_line.find(": ");
  bool numbered = first_line.rfind("after event ", 0) == 0 || first_line.rfind("event ", 0) == 0;
  // Cuts at the first ": " and keeps later ones: "event 4: an exception: x" becomes "an exception:
  // x". A text such as "the rest cannot be solved: ..." has no event number and stays whole.
  return numbered && colon != std::string::npos ? first_line.substr(colon + 2) : first_line;
}

// The name is made of the scene and the seed, so a second run with the same seed and scene writes
// over the first one's file.
std::string ReproductionFile(const Options& options, const StepGraph& graph) {
  std::string dir = options.screenshot_dir.empty() ? "." : options.screenshot_dir;
  std::filesystem::create_directories(dir);
  return (std::filesystem::path(dir) /
          ("monkey_" + graph.scene + "_" + std::to_string(options.monkey_seed) + ".yaml"))
      .string();
}

void WriteReproduction(const std::string& file, const Options& options, const StepGraph& graph,
                       size_t events, const Outcome& outcome) {
  std::ofstream out(file);
  // A graph that enters from the home screen needs no --scene, as the game's normal start leads
  // there.
  std::string start = graph.enter_home ? "" : " --scene " + graph.scene;
  std::string lang = options.lang.empty() ? "" : " --lang " + options.lang;
  out << "# The shortest play found (" << events << " random events, then the solve of " << graph.file
      << ") that fails:\n";
  // Puts a comment sign before each line of the failure; a bare log line would break the YAML of
  // the script.
  for (size_t at = 0, next; at < outcome.failure.size(); at = next + 1) {
    next = outcome.failure.find('\n', at);
    if (next == std::string::npos) next = outcome.failure.size();
    out << "#   " << outcome.failure.substr(at, next - at) << "\n";
  }
  out << "# Replay: whiskerlock --headless --seed " << options.seed << lang << start << " --play " << file;
  if (!graph.prefs.empty()) out << " --prefs (a copy of " << graph.prefs << ")";
  out << "\n" << FormatScript(outcome.trace);
}

}  // namespace

int RunMonkey(const Options& options) {
  std::vector<std::string> errors;
  auto graph = LoadStepGraph(options.then_solve_file, &errors);
  for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  if (!graph) return 1;
  // A save named on the command line replaces the one the step graph names as its start.
  if (!options.prefs_file.empty()) graph->prefs = options.prefs_file;
  auto started = std::chrono::steady_clock::now();
  MonkeyPlay play(options, *graph);
  std::vector<Event> events;
  Outcome first = play.Play(events, true, options.events, false);
  auto seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
  if (!first.failed) {
    std::printf("monkey %llu: %zu events, then solved; %lld frames, %.1f s\n", options.monkey_seed,
                first.events_played, first.frames, seconds());
    return 0;
  }
  std::fprintf(stderr, "monkey %llu: %s\n", options.monkey_seed, first.failure.c_str());
  events.resize(first.events_played);
  // The same fault, not just any: a shrink must not wander off to another one.
  auto fails = [&](const std::vector<Event>& tried) {
    // Play takes a list it may add to, so it gets a copy of the constant one.
    std::vector<Event> copy = tried;
    Outcome o = play.Play(copy, false, 0, false);
    return o.failed && FaultOf(o.failure) == FaultOf(first.failure);
  };
  // One trial is a whole play with its solve, which is why the number of trials has a limit.
  std::vector<Event> shortest = Shrink<Event>(events, fails, kShrinkBudget);
  // Traced here and not in the trials, which need just the verdict.
  Outcome last = play.Play(shortest, false, 0, true);
  if (!last.failed) last = first;  // the shrunken list stopped failing: keep the whole story
  std::string file = ReproductionFile(options, *graph);
  WriteReproduction(file, options, *graph, shortest.size(), last);
  std::fprintf(stderr, "monkey %llu: shrunk from %zu to %zu events (%.1f s); the play that fails: %s\n",
               options.monkey_seed, events.size(), shortest.size(), seconds(), file.c_str());
  return 1;
}

}  // namespace app
