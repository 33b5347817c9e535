/*
 * Drives one play of a stage on a headless engine: sets up a private save, gets into the stage and
 * moves between its views by tapping what a player would tap. Navigation is built from small
 * scripts that go through Play, just like a step's own actions. Time passes through Frame, which
 * steps the engine once and then updates what the run remembers: items that left the bar,
 * checkpoints, stalls and the trace. Enter has to succeed first; after that Holds judges
 * conditions from the live scene, the save file and that memory.
 */
#include "app/stage_run.h"

#include <algorithm>
#include <filesystem>

#include "app/bar_state.h"
#include "app/bonus_choice.h"
#include "app/engine_config.h"
#include "app/script_runner.h"
#include "app/tap_targets.h"
#include "app/view_graph.h"
#include "app/saved_prefs.h"
#include "game/core/commondata.h"
#include "game/core/fade_board.h"
#include "game/hints/hint_manager.h"
#include "game/room/bg_changer.h"
#include "game/screens/stage_name.h"

namespace app {

namespace {

constexpr size_t kLogTailLines = 12;

// "Stage03" is behind window 03.
std::string WindowOf(const std::string& scene) {
  // The size test matters: for a shorter name, size() - 2 would wrap around and substr would
  // throw.
  std::string digits = scene.size() >= 2 ? scene.substr(scene.size() - 2) : scene;
  return "/HomeRoom/Windows/Window" + digits;
}

// Settle waits on this and Watch times it, so whatever counts as busy here both delays the next
// tap and can end up as a stall. A scene with neither object is not busy.
bool Busy(engine::Engine& engine) {
  auto* changer = engine.scenes().FindObjectOfType<BgChanger>();
  if (changer && changer->IsChange()) return true;
  auto* fade = engine.scenes().FindObjectOfType<FadeBoard>();
  return fade && fade->GetState() != FadeBoard::eSTEP_LIST::NONE;
}

// Active as far as its own view goes: a solved puzzle shows its result in another view,
// which is hidden while the close-up shows.
bool ActiveInItsView(engine::Engine& engine, const engine::GameObject& object) {
  // The first view that is the object or contains it decides, even if that view is hidden now.
  // Objects outside the views fall through to the plain hierarchy test.
  if (auto* changer = engine.scenes().FindObjectOfType<BgChanger>(true)) {
    for (auto& view : changer->m_BgList) {
      if (view && (view.get() == &object || view->IsAncestorOf(&object))) return ShowsWithView(object, *view);
    }
  }
  return object.active_in_hierarchy();
}

}  // namespace

StageRun::StageRun(const Options& options, const StepGraph& graph, const std::string& work_prefs)
    : options_(options), graph_(graph) {
  std::filesystem::create_directories(std::filesystem::path(work_prefs).parent_path());
  // copy_file throws when its target exists, so a leftover save has to go first. Without a
  // starting save this also makes the play begin with none.
  std::filesystem::remove(work_prefs);
  if (!graph.prefs.empty()) std::filesystem::copy_file(graph.prefs, work_prefs);
  // Must be set before MakeConfig reads the options, so that the engine gets the work copy and not
  // the starting save.
  options_.prefs_file = work_prefs;
  // Each side falls back by itself: width 720 with height 0 gives 720 by 960.
  engine::ScreenSize size{options_.width > 0 ? options_.width : 540, options_.height > 0 ? options_.height : 960};
  backend_ = std::make_unique<engine::backend::HeadlessBackend>(size, options_.font_file);
  // Without its data (logged) the run still starts, and fails on the first scene.
  engine_ = std::make_unique<engine::Engine>(MakeConfig(options_).value_or(engine::EngineConfig{}), *backend_);
  // The sink writes into this object, so it must not outlive it. The tail keeps the newest 12
  // lines and drops the oldest.
  sink_ = engine_->log().AddSink([this](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) ++errors_logged_;
    log_tail_.push_back(std::string(engine::LogLevelName(level)) + ": " + line);
    if (log_tail_.size() > kLogTailLines) log_tail_.pop_front();
  });
}

// The sink goes while the log still exists. Then the engine is destroyed explicitly, before the
// backend it holds on to, whatever the order of the members.
StageRun::~StageRun() {
  engine_->log().RemoveSink(sink_);
  engine_.reset();
}

bool StageRun::Enter(std::string* why) {
  engine::DataErrors errors;
  // With `enter_home` no scene is named here, and the stage is reached from the home screen
  // instead.
  if (!engine_->Start(&errors, graph_.enter_home ? std::string() : graph_.scene)) {
    *why = "the game did not start";
    for (auto& e : errors) *why += "\n  " + e.ToString();
    return false;
  }
  if (graph_.enter_home) return EnterThroughWindow(why);
  return PassNamePopup(why);
}

// Also the way back in for ReturnToStage, so it must cope with a title that may or may not show.
// Whether the taps led into the right scene is found out at the end, by InStage within
// PassNamePopup.
bool StageRun::EnterThroughWindow(std::string* why) {
  Script entry;
  entry.file = graph_.file + " (the window of " + graph_.scene + ")";
  std::vector<std::string> failures;
  auto shows = [this](const char* path) {
    engine::GameObject* o = engine_->scenes().FindPath(path);
    return o && o->active_in_hierarchy();
  };
  // The home screen takes taps once it has faded in; it may start at its title and greet
  // with a notice, which is closed.
  Settle();
  Wait(2);
  if (shows("/Title/StartButton")) {
    Script title;
    title.file = graph_.file + " (the title)";
    title.steps = {TapStep("/Title/StartButton"), WaitStep(6)};
    if (Play(title, &failures) > 0) {
      *why = failures.front();
      return false;
    }
  }
  CloseOverlays();
  for (auto& step : {TapStep(WindowOf(graph_.scene)), WaitStep(1), TapStep(WindowOf(graph_.scene)), WaitStep(3)}) {
    entry.steps.push_back(step);
  }
  if (Play(entry, &failures) > 0) {
    *why = failures.front();
    return false;
  }
  return PassNamePopup(why);
}

// An ordinary stage waits until the name popup is gone. A bonus stage waits only briefly, because
// the popup must still be there for ChooseBonusStage to tap its button.
bool StageRun::PassNamePopup(std::string* why) {
  if (!graph_.bonus) {
    // The stage's name popup covers the room at first.
    Wait(3.5f);
    return InStage(why);
  }
  Settle();
  Wait(0.5f);
  return InStage(why) && ChooseBonusStage(why);
}

bool StageRun::ChooseBonusStage(std::string* why) {
  auto* popup = engine_->scenes().FindObjectOfType<StageName>();
  engine::GameObject* button = popup ? BonusStageButton(*engine_, *popup) : nullptr;
  if (!button) {
    *why = graph_.file + ": bonus: true, but " + graph_.scene +
           " has no stage name popup with a button that calls its StartOmakeStage";
    return false;
  }
  // The button exists but is hidden. The message blames the save only when the common data is
  // there and its ending flag is unset; otherwise it names the button.
  if (!button->active_in_hierarchy()) {
    CommonData* common = FindCommonData(*engine_);
    std::string save = graph_.prefs.empty() ? "a fresh save" : "the save " + graph_.prefs;
    *why = graph_.file + ": the stage name popup of " + graph_.scene + " does not offer the bonus stage: " +
           (common && !common->IsEndingFlag() ? save + " has not seen the ending (int Ending = 1)"
                                              : button->Path() + " does not show");
    return false;
  }
  Script choose;
  choose.file = graph_.file + " (the bonus stage in the stage name popup)";
  // The popup fades out and removes itself after the choice.
  choose.steps = {TapStep(button->Path()), WaitStep(popup->m_FadeTime + 0.5f)};
  std::vector<std::string> failures;
  // The popup and its button may be gone after this, so their path and fade time were read
  // beforehand and neither pointer is used below.
  if (Play(choose, &failures) > 0) {
    *why = failures.front();
    return false;
  }
  return InStage(why);
}

bool StageRun::InStage(std::string* why) const {
  engine::Scene* scene = engine_->scenes().active_scene();
  if (scene && scene->name() == graph_.scene) return true;
  *why = "expected to be in " + graph_.scene + ", the current scene is " + (scene ? scene->name() : "(none)");
  return false;
}

// Returns the number of failed steps and appends their messages to `failures`, without clearing
// what the list already holds.
int StageRun::Play(const Script& script, std::vector<std::string>* failures) {
  ScriptRunner runner(
      *engine_, [this](const engine::PointerEvent& e) { backend_->QueueEvent(e); }, [this] { Frame(); },
      options_.dt, options_.screenshot_dir);
  runner.set_report([failures](const std::string& line) { failures->push_back(line); });
  runner.set_inject_app_event([this](engine::AppEvent e) { backend_->QueueAppEvent(e); });
  // Idle frames go into the trace ahead of the new steps, which keeps their timing: 30 frames of
  // waiting and then a tap are traced as a frames step of 30 and the tap. While `in_play_` is set
  // Frame counts nothing, as the traced steps bring their own frames.
  FlushTrace();
  if (trace_) trace_->insert(trace_->end(), script.steps.begin(), script.steps.end());
  in_play_ = true;
  int failed = runner.Run(script);
  in_play_ = false;
  return failed;
}

void StageRun::FlushTrace() {
  if (trace_ && untraced_frames_ > 0) {
    ScriptStep frames;
    frames.kind = ScriptStep::Kind::Frames;
    frames.frames = untraced_frames_;
    trace_->push_back(frames);
  }
  // Reset even without a trace, so that old frames cannot leak into one.
  untraced_frames_ = 0;
}

// Keeps the history that the bar itself lacks: which item types were in it and later were not.
// Holds needs this to tell a used item from one never picked up.
void StageRun::TrackBar() {
  // A new scene (home and back) starts with an empty bar.
  const engine::Scene* scene = engine_->scenes().active_scene();
  std::string name = scene ? scene->name() : "";
  // The name is compared too, since a new scene may be allocated at the address of the old one.
  if (scene != scene_ || name != scene_name_) {
    scene_ = scene;
    scene_name_ = name;
    seen_items_.clear();
    left_bar_.clear();
  }
  // Types are tracked, not single items: with two of a type in the bar, it counts as left only
  // when both are gone.
  std::set<int> now;
  for (ItemData* item : ItemsInBar(*engine_)) now.insert(static_cast<int>(item->m_Type));
  // A type stays in `left_bar_` even if it comes back, so Holds also checks that it is not in the
  // bar now.
  for (int type : seen_items_) {
    if (!now.count(type)) left_bar_.insert(type);
  }
  seen_items_.insert(now.begin(), now.end());
}

// The one place where the run advances the engine. The trackers come after the step so that they
// see its result, and they run on each frame so that a short-lived state between two checks is not
// missed.
void StageRun::Frame() {
  long long before = engine_->time().frame_count();
  backend_->AdvanceClock(options_.dt);
  engine_->Step(options_.dt);
  // The first stall reason is kept; later ones do not replace it.
  if (engine_->time().frame_count() == before && !stalled_) stalled_ = "the scene did not advance a frame";
  if (trace_ && !in_play_) ++untraced_frames_;
  TrackBar();
  TrackCheckpoints();
  Watch();
}

// Times one unbroken busy stretch; a single idle frame sets the start back to -1. Unscaled time is
// used so that a game that slows or stops its own clock is still caught.
void StageRun::Watch() {
  double now = engine_->time().unscaled_time();
  if (!Busy(*engine_)) {
    busy_since_ = -1;
    return;
  }
  if (busy_since_ < 0) busy_since_ = now;
  if (now - busy_since_ > kStallSeconds && !stalled_) {
    stalled_ = "a view switch or fade has run for over " + std::to_string(static_cast<int>(kStallSeconds)) +
               " s of game time";
  }
}

// Adding 0.5 rounds to the nearest frame, so that float error does not lose one: 0.1 s at a frame
// time of 0.02 s is 5 frames, even if the division gives 4.9999.
void StageRun::Wait(float seconds) {
  long long frames = static_cast<long long>(seconds / options_.dt + 0.5f);
  for (long long i = 0; i < frames && !engine_->quit_requested(); ++i) Frame();
}

// `seconds` is an upper limit: it returns at once when nothing is busy, and without complaint when
// the limit runs out.
void StageRun::Settle(float seconds) {
  long long frames = static_cast<long long>(seconds / options_.dt + 0.5f);
  for (long long i = 0; i < frames && Busy(*engine_) && !engine_->quit_requested(); ++i) Frame();
}

// Looks only at the present state and runs no frames, so callers that expect a delayed effect must
// wait and ask again.
bool StageRun::Holds(const DoneCondition& c) const {
  engine::Engine& e = *engine_;
  using K = DoneCondition::Kind;
  switch (c.kind) {
    case K::HasItem:
    case K::UsedItem: {
      // An unknown item name never holds, for either kind. A used item must have been in the bar,
      // have left it and be absent now.
      auto type = ItemTypeNamed(c.text);
      if (!type) return false;
      bool in_bar = ItemInBar(e, *type) != nullptr;
      return c.kind == K::HasItem ? in_bar : (!in_bar && left_bar_.count(static_cast<int>(*type)));
    }
    case K::Active:
    case K::Inactive: {
      // A path that finds no object counts as inactive, which covers objects the game has
      // destroyed.
      engine::GameObject* o = e.scenes().FindPath(c.text);
      bool active = o && ActiveInItsView(e, *o);
      return c.kind == K::Active ? active : !active;
    }
    // At least `count`, so extra pieces do no harm.
    case K::Pieces: return PiecesCollected(e) >= c.count;
    case K::Scene: {
      engine::Scene* scene = e.scenes().active_scene();
      return scene && scene->name() == c.text;
    }
    case K::Pref: {
      engine::PrefsParseError error;
      // Read from the save file, so a value counts once it has been written there. A file that
      // cannot be read or a missing key does not hold.
      auto saved = ReadSavedPrefs(e.prefs().file(), &error);
      if (!saved) return false;
      auto it = saved->find(c.text);
      return it != saved->end() && PrefMatches(it->second, c.pref_value);
    }
  }
  return false;
}

// A step without `done` entries counts as done.
bool StageRun::AllDone(const GraphStep& step) const {
  for (auto& c : step.done) {
    if (!Holds(c)) return false;
  }
  return true;
}

bool StageRun::ReportedCheckpoint(int checkpoint) const { return checkpoints_.count(checkpoint) > 0; }

// Adds to the set and never removes, so a checkpoint stays reported when the manager's list
// changes or the scene is left, unlike the bar's memory.
void StageRun::TrackCheckpoints() {
  if (auto* hints = engine_->scenes().FindObjectOfType<HintManager>(true)) {
    checkpoints_.insert(hints->now_check_point_list().begin(), hints->now_check_point_list().end());
  }
}

void StageRun::CloseOverlays() {
  // Each overlay with the button that closes it, the one on top first.
  static const std::pair<const char*, const char*> kOverlays[] = {
      {"/DialogCanvas/Notice", "/DialogCanvas/Notice/Ok"},
      {"/DialogCanvas/Dialog", "/DialogCanvas/Dialog/No"},
      {"/MainCanvas/AccessPage", "/MainCanvas/AccessPage/ButtonClose"},
      {"/MainCanvas/Panel", "/MainCanvas/Panel/ButtonClose"},
      {"/InventoryBar/ItemWindow", "/InventoryBar/ItemWindow/Mask"},
  };
  // Each pair is looked up afresh, because closing the overlay before it may have changed the
  // scene. Going from the top down lets a covered button become tappable by its turn. Failed taps
  // are ignored here; an overlay that stays open shows in what the caller does next.
  for (auto& [overlay, closer] : kOverlays) {
    engine::GameObject* shown = engine_->scenes().FindPath(overlay);
    engine::GameObject* button = engine_->scenes().FindPath(closer);
    if (!shown || !shown->active_in_hierarchy() || !button || !TappableNow(*engine_, *button)) continue;
    Script close;
    close.file = graph_.file + " (closing " + overlay + ")";
    close.steps = {TapStep(closer), WaitStep(0.8f)};
    std::vector<std::string> ignored;
    Play(close, &ignored);
  }
}

void StageRun::ReturnToStage() {
  auto scene_name = [this] {
    engine::Scene* scene = engine_->scenes().active_scene();
    return scene ? scene->name() : std::string();
  };
  // A scene change asked for (home through the menu) happens once its fade is over.
  Settle();
  // A requested change may not have started its fade yet, and Settle would then return at once.
  // The short wait lets it begin, and the second Settle sees it through.
  Wait(0.2f);
  Settle();
  if (scene_name() == graph_.scene) return;
  CloseOverlays();
  std::vector<std::string> ignored;
  Script back;
  back.file = graph_.file + " (back into " + graph_.scene + ")";
  // From another stage the way home leads through the options menu and its confirmation. Already
  // at home, only the way in is left.
  if (scene_name() != "Home") {
    back.steps = {TapStep("/CommonData/Canvas/OptionButton"), WaitStep(0.5f), TapStep("/MainCanvas/Panel/ButtonGotoHome"),
                  WaitStep(0.3f), TapStep("/DialogCanvas/Dialog/Yes"), WaitStep(4)};
    Play(back, &ignored);
  }
  // In as at the start: past the title, through the window, and for a bonus stage its
  // choice in the name popup again. What fails shows in the step that comes next.
  std::string why;
  // Used even when Enter started directly in the scene, since from home the window is the way in.
  EnterThroughWindow(&why);
}

// Goes one tap at a time and plans again after each, as a tap can change which arrows and
// close-ups are available. Arrival is tested before tapping, so a run already in the view taps
// nothing.
bool StageRun::ReachView(const std::string& view_path, std::string* why) {
  engine::GameObject* target = engine_->scenes().FindPath(view_path);
  if (!target) {
    *why = "there is no view '" + view_path + "'";
    return false;
  }
  std::vector<std::string> failures;
  // Each hop shows a new view; a room has far fewer views than this.
  for (int hop = 0; hop < 16; ++hop) {
    Settle();
    CloseOverlays();
    ViewGraph graph = BuildViewGraph(*engine_);
    if (!graph.changer) {
      *why = "the scene has no view switcher";
      return false;
    }
    engine::GameObject* now = graph.changer->now_bg();
    if (now == target) return true;
    // Only the first tap of the way is taken from this graph; the next round works out the rest
    // from wherever it led.
    const ViewEdge* edge =
        FirstHop(graph, now, target, [this](engine::GameObject& trigger) { return TappableNow(*engine_, trigger); });
    if (!edge) {
      *why = "no way from " + (now ? now->Path() : std::string("(no view)")) + " to " + view_path +
             " through the room's arrows and close-ups";
      return false;
    }
    Script hop_script;
    hop_script.file = graph_.file + " (on the way to " + view_path + ")";
    hop_script.steps = {TapStep(edge->trigger->Path())};
    if (Play(hop_script, &failures) > 0) {
      *why = failures.front();
      return false;
    }
    // Gives the view switch time to start, so that Settle at the top of the loop finds it running
    // and waits for its end.
    Wait(0.1f);
  }
  *why = "still not in " + view_path + " after 16 views";
  return false;
}

// Oldest line first, each ending in a newline, ready to be appended to a failure message.
std::string StageRun::LogTail() const {
  if (log_tail_.empty()) return "  | (nothing logged)\n";
  std::string out;
  for (auto& line : log_tail_) out += "  | " + line + "\n";
  return out;
}

}  // namespace app
