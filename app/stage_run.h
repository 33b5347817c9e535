#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/script.h"
#include "app/step_graph.h"
#include "engine/backend/headless_backend.h"
#include "engine/engine.h"

namespace app {

// One headless play of a stage from its starting save: the engine, the frames with what
// the stage checker watches on every one (items seen in the bar, the log, the watchdog),
// and the ways to drive it.
class StageRun {
 public:
  // `work_prefs` is the save file of this play; it starts as a copy of the graph's.
  StageRun(const Options& options, const StepGraph& graph, const std::string& work_prefs);
  ~StageRun();
  StageRun(const StageRun&) = delete;
  StageRun& operator=(const StageRun&) = delete;

  // Starts the game and enters the stage as the graph says; false (and why) when it cannot.
  bool Enter(std::string* why);
  // From the home screen into the stage through its window (and past its name popup).
  bool EnterThroughWindow(std::string* why);
  // Past the stage's name popup: waits it out, or for a bonus stage taps its bonus choice.
  bool PassNamePopup(std::string* why);
  // True in the graph's scene; else false and where it is.
  bool InStage(std::string* why) const;
  // Plays script steps; each failure is added to `failures`. Returns how many failed.
  int Play(const Script& script, std::vector<std::string>* failures);
  void Frame();
  void Wait(float seconds);
  // Waits until no view switch or fade runs (at most `seconds`).
  void Settle(float seconds = 5);

  bool Holds(const DoneCondition& c) const;
  bool AllDone(const GraphStep& step) const;
  bool ReportedCheckpoint(int checkpoint) const;
  // Closes what a player may have left open over the room (a question, the options menu,
  // the item window) the way a player does, with its own buttons.
  void CloseOverlays();
  // Taps through the room's own ways until `view_path` shows; false (and why) when there is none.
  bool ReachView(const std::string& view_path, std::string* why);
  // A player who has wandered off (home, or into another stage) goes back into the stage
  // the way a player does: home through the options menu, past the title, then the
  // stage's window and, for a bonus stage, its choice in the name popup.
  void ReturnToStage();

  // The first fault of the watchdog (a frame that did not advance, a fade that never ends).
  const std::optional<std::string>& stalled() const { return stalled_; }
  int errors_logged() const { return errors_logged_; }
  std::string LogTail() const;
  // Item types that were in the bar in this visit of the scene and have left it.
  const std::set<int>& LeftBar() const { return left_bar_; }

  // Records every step played and every frame between them, so the play can be written
  // out as a script that does the same.
  void set_trace(std::vector<ScriptStep>* trace) { trace_ = trace; }
  // Ends the trace's run of frames with a `frames:` step.
  void FlushTrace();
  engine::Engine& engine() { return *engine_; }

 private:
  // Taps the popup's bonus button as a player does; false (and why) when it is not offered.
  bool ChooseBonusStage(std::string* why);
  void Watch();
  void TrackBar();
  void TrackCheckpoints();

  Options options_;
  const StepGraph& graph_;
  std::unique_ptr<engine::backend::HeadlessBackend> backend_;
  std::unique_ptr<engine::Engine> engine_;
  int sink_ = 0;
  int errors_logged_ = 0;
  std::deque<std::string> log_tail_;
  std::set<int> seen_items_;
  std::set<int> left_bar_;
  std::set<int> checkpoints_;  // every checkpoint reported so far, kept across scene changes
  std::string scene_name_;
  const engine::Scene* scene_ = nullptr;
  std::vector<ScriptStep>* trace_ = nullptr;
  long long untraced_frames_ = 0;
  bool in_play_ = false;
  double busy_since_ = -1;  // game time a view switch or fade began; −1: none runs
  std::optional<std::string> stalled_;
};

// The game time the watchdog allows for one view switch or fade.
inline constexpr double kStallSeconds = 30;

}  // namespace app
