/*
 * Plays the steps of a script against a running engine, one after another. Run passes each step to
 * RunStep, which picks a handler. Handlers that act send pointer or app events through the
 * callbacks and then step frames so that the game can respond, while the expect handlers only read
 * state and step no frames. Problems go to Fail, which counts and reports them, and the script
 * carries on with the next step. last_press_ carries the spot of a press over to a later release.
 */
#include "app/script_runner.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/bar_state.h"
#include "app/saved_prefs.h"
#include "app/tap_targets.h"
#include "game/inventory/item_manager.h"

namespace app {

using engine::PointerEvent;
using engine::Vec2;

namespace {

// One overload for each type a saved value can hold, picked by std::visit in ExpectPref. Floats
// print with six decimals, so 0.5 shows as 0.500000.
std::string FormatValue(int v) { return std::to_string(v); }
std::string FormatValue(float v) { return std::to_string(v); }
std::string FormatValue(const std::string& v) { return "'" + v + "'"; }

// Slides the bar may need to bring a slot into view: one per page.
constexpr int kMaxPageTurns = 2;

}  // namespace

ScriptRunner::ScriptRunner(engine::Engine& engine, InjectEvent inject, StepFrame step, float dt,
                           std::string screenshot_dir)
    : engine_(engine), inject_(std::move(inject)), step_(std::move(step)), dt_(dt),
      screenshot_dir_(std::move(screenshot_dir)) {}

void ScriptRunner::Fail(const ScriptStep& step, const std::string& message) {
  ++failures_;
  // A step made in code has no file of its own and takes the name of the running script, so
  // script_ must be set by then.
  std::string line = (step.file.empty() ? script_->file : step.file) + ":" + std::to_string(step.line) + ": " + message;
  if (report_) {
    report_(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

// A point is used as it is, without a look at what lies there. A path must lead to an object that
// can be tapped. On nullopt the failure is already reported, so callers just return.
std::optional<Vec2> ScriptRunner::Aim(const ScriptStep& step, const ScriptTarget& target) {
  if (target.point) return target.point;
  engine::GameObject* object = engine_.scenes().Find(target.path);
  if (!object) {
    Fail(step, "no active object at '" + target.path + "'");
    return std::nullopt;
  }
  std::string why;
  auto at = TapPointOf(engine_, *object, &why);
  if (!at) Fail(step, why);
  return at;
}

void ScriptRunner::Pointer(PointerEvent::Kind kind, Vec2 at) {
  PointerEvent e;
  e.kind = kind;
  // The same touch id for Down, Move and Up makes them one finger's gesture.
  e.touch = 0;
  e.x = at.x;
  e.y = at.y;
  inject_(e);
}

void ScriptRunner::Frames(long long count) {
  // Stops as soon as the game asks to quit, so a long wait does not hold up the end of the run.
  for (long long i = 0; i < count && !engine_.quit_requested(); ++i) step_();
}

long long ScriptRunner::FramesFor(float seconds) const {
  // Rounds up, so a wait is not cut short. The small amount taken off absorbs float error: at 60
  // frames a second, 0.3 seconds may come out as 18.00001 and should give 18 frames, not 19. 0
  // seconds gives 0 frames.
  return static_cast<long long>(std::ceil(seconds / dt_ - 1e-4));
}

void ScriptRunner::RunStep(const ScriptStep& step) {
  using K = ScriptStep::Kind;
  switch (step.kind) {
    case K::Tap:
    case K::Press:
    case K::Hold: return Touch(step);
    case K::Release: return Release(step);
    case K::Drag: return Drag(step);
    case K::Wait: return Frames(FramesFor(step.seconds));
    case K::Frames: return Frames(step.frames);
    case K::ExpectScene: return ExpectScene(step);
    case K::ExpectActive:
    case K::ExpectInactive: return ExpectActivity(step);
    case K::ExpectPref: return ExpectPref(step);
    case K::Screenshot: return Screenshot(step);
    case K::Log: return engine_.log().Info(step.text);
    case K::Select: return Select(step);
    case K::ExpectItem:
    case K::ExpectNoItem: return ExpectItem(step);
    case K::ExpectPieces: return ExpectPieces(step);
    case K::Key: return Key(step);
    case K::ExpectApp: return ExpectApp(step);
  }
}

void ScriptRunner::Key(const ScriptStep& step) {
  if (!inject_app_event_) return Fail(step, "this run takes no key events");
  inject_app_event_(step.app_event);
  Frames(1);
}

void ScriptRunner::ExpectApp(const ScriptStep& step) {
  if (std::string differs = CheckApp(engine_, step.app); !differs.empty()) Fail(step, "expect_app: " + differs);
}

// Tap, press and hold share the Down and its frame; a press ends there and leaves the finger down
// for a later release.
void ScriptRunner::Touch(const ScriptStep& step) {
  auto at = Aim(step, step.target);
  if (!at) return;
  last_press_ = *at;
  Pointer(PointerEvent::Kind::Down, *at);
  Frames(1);
  if (step.kind == ScriptStep::Kind::Press) return;
  // The frame after Down counts towards the hold: 0.5 seconds at 60 frames a second is 1 + 29
  // frames. The max keeps a hold of 0 seconds from going negative.
  if (step.kind == ScriptStep::Kind::Hold) Frames(std::max<long long>(0, FramesFor(step.seconds) - 1));
  Pointer(PointerEvent::Kind::Up, *at);
  Frames(1);
}

void ScriptRunner::Release(const ScriptStep& step) {
  Vec2 at = last_press_;
  if (step.target.point || !step.target.path.empty()) {
    auto aimed = Aim(step, step.target);
    if (!aimed) return;
    at = *aimed;
  }
  Pointer(PointerEvent::Kind::Up, at);
  Frames(1);
}

void ScriptRunner::Drag(const ScriptStep& step) {
  auto from = Aim(step, step.target);
  // Both ends are found before the finger goes down, so a bad end point leaves no press hanging.
  auto to = from ? Aim(step, step.to) : std::nullopt;
  if (!from || !to) return;
  Pointer(PointerEvent::Kind::Down, *from);
  Frames(1);
  // At least one move, which also keeps the division below from dividing by zero. 0.3 seconds at
  // 60 frames a second gives 18 moves, and the last has t = 1, right on the end point.
  long long n = std::max<long long>(1, FramesFor(step.seconds));
  for (long long i = 1; i <= n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(n);
    Pointer(PointerEvent::Kind::Move, {from->x + (to->x - from->x) * t, from->y + (to->y - from->y) * t});
    Frames(1);
  }
  Pointer(PointerEvent::Kind::Up, *to);
  Frames(1);
}

void ScriptRunner::ExpectScene(const ScriptStep& step) {
  engine::Scene* scene = engine_.scenes().active_scene();
  std::string name = scene ? scene->name() : "(none)";
  if (name != step.text) Fail(step, "expected scene '" + step.text + "', the current one is '" + name + "'");
}

void ScriptRunner::ExpectActivity(const ScriptStep& step) {
  engine::GameObject* object = engine_.scenes().FindPath(step.text);
  bool want = step.kind == ScriptStep::Kind::ExpectActive;
  if (!object) {
    // An object that does not exist counts as inactive, so expect_inactive passes for it.
    if (want) Fail(step, "expected '" + step.text + "' active, there is no such object");
    return;
  }
  if (object->active_in_hierarchy() != want) {
    Fail(step, "expected '" + step.text + "' " + (want ? "active" : "inactive") + ", it is " +
                   (want ? "inactive" : "active"));
  }
}

void ScriptRunner::ExpectPref(const ScriptStep& step) {
  // What the save file holds, not what is in memory: a value counts once it is saved.
  engine::PrefsParseError error;
  auto saved = ReadSavedPrefs(engine_.prefs().file(), &error);
  if (!saved) {
    Fail(step, "the save file is broken at line " + std::to_string(error.line) + ": " + error.message);
    return;
  }
  auto it = saved->find(step.text);
  std::string got = "nothing";
  if (it != saved->end()) {
    if (PrefMatches(it->second, step.pref_value)) return;
    // Only reached when the value differs in type or size; the message then shows what was found,
    // while "nothing" means the key is absent.
    std::visit([&](const auto& v) { got = FormatValue(v); }, it->second);
  }
  Fail(step, "the save file holds " + got + " for '" + step.text + "'");
}

void ScriptRunner::Screenshot(const ScriptStep& step) {
  if (screenshot_dir_.empty()) {
    // A run without a folder passes over its pictures and does not count that as a failure.
    engine_.log().Info("screenshot '" + step.text + "' skipped (no --screenshot-dir)");
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(screenshot_dir_, ec);
  // The second test catches a plain file of that name, where ec may be clear.
  if (ec || !std::filesystem::is_directory(screenshot_dir_)) {
    Fail(step, "screenshot failed: the folder " + screenshot_dir_ + " cannot be made" +
                   (ec ? " (" + ec.message() + ")" : " (a file of that name is in the way)"));
    return;
  }
  std::string file = (std::filesystem::path(screenshot_dir_) / (step.text + ".png")).string();
  std::string error;
  if (!SaveReviewScreenshot(engine_, file, colour_vision_, &error)) {
    Fail(step, "screenshot failed: " + error);
  }
}

void ScriptRunner::Select(const ScriptStep& step) {
  auto type = ItemTypeNamed(step.text);
  if (!type) return Fail(step, "there is no item type '" + step.text + "'");
  ItemManager* bar = FindBar(engine_);
  ItemData* item = ItemInBar(engine_, *type);
  if (!bar || !item) return Fail(step, "cannot select " + step.text + ": it is not in the bar");
  // Already selected, so no tap is sent.
  if (bar->GetSelect() == item) return;
  std::string why;
  // Each round tries the slot first and turns the page only if it cannot be tapped, so an item in
  // view costs no turn.
  for (int turn = 0; turn <= kMaxPageTurns; ++turn) {
    if (auto at = TapPointOf(engine_, item->game_object(), &why)) {
      Pointer(PointerEvent::Kind::Down, *at);
      Frames(1);
      Pointer(PointerEvent::Kind::Up, *at);
      // Time for the game to act on the tap before the next step: 18 frames at 60 a second,
      // against 48 after an arrow below.
      Frames(FramesFor(0.3f));
      return;
    }
    // The slot is on the other page: the arrow that shows leads there.
    engine::GameObject* arrow = IsActive(bar->m_ArrowNext) ? bar->m_ArrowNext.get() : bar->m_ArrowBack.get();
    // Kept apart from why, so the final message gives the reason the slot failed, not the arrow.
    std::string arrow_why;
    auto at = arrow && arrow->active_in_hierarchy() ? TapPointOf(engine_, *arrow, &arrow_why) : std::nullopt;
    if (!at) break;
    Pointer(PointerEvent::Kind::Down, *at);
    Frames(1);
    Pointer(PointerEvent::Kind::Up, *at);
    Frames(FramesFor(0.8f));
  }
  Fail(step, "cannot select " + step.text + ": " + why);
}

void ScriptRunner::ExpectItem(const ScriptStep& step) {
  auto type = ItemTypeNamed(step.text);
  if (!type) return Fail(step, "there is no item type '" + step.text + "'");
  bool want = step.kind == ScriptStep::Kind::ExpectItem;
  if ((ItemInBar(engine_, *type) != nullptr) == want) return;
  Fail(step, "expected " + step.text + (want ? " in the bar, it is not there" : " not in the bar, it is there"));
}

void ScriptRunner::ExpectPieces(const ScriptStep& step) {
  int have = PiecesCollected(engine_);
  // The count must match exactly; more pieces than expected fail too.
  if (have == step.frames) return;
  Fail(step, "expected " + std::to_string(step.frames) + " cat piece(s), there are " + std::to_string(have));
}

int ScriptRunner::Run(const Script& script) {
  // Starts from zero, so a runner can play several scripts and return each one's own count.
  failures_ = 0;
  // Only borrowed: the script must stay alive while its steps run.
  script_ = &script;
  for (auto& step : script.steps) {
    // Steps left over after a quit are neither run nor counted as failures.
    if (engine_.quit_requested()) break;
    RunStep(step);
  }
  return failures_;
}

}  // namespace app
