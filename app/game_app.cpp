/*
 * Chooses a mode from the options and runs it to an exit code: 0 for success, 1 for a failure.
 * Solve, monkey and audit runs go to their own entry points; otherwise the game runs headless with
 * a fixed time step, or in a window with measured time. Both ways build the config, then the
 * backend, then the engine on top of it, and start the scenes before the first frame.
 */
#include "app/game_app.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/audit.h"
#include "app/engine_config.h"
#include "app/monkey.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "app/solver.h"
#include "app/window_state.h"
#include "engine/backend/headless_backend.h"
#include "engine/backend/preferred_locales.h"
#include "engine/backend/sdl_backend.h"
#include "engine/data/component_type.h"
#include "engine/data/data_check.h"
#include "engine/engine.h"
#include "engine/platform/frame_loop.h"
#include "engine/render/sprite.h"

namespace app {

namespace {

// Prints one line per type with its fields in order; "(base)" marks a type that has no create
// function.
int ListComponents() {
  for (const engine::ComponentType* type : engine::Registry::Get().All()) {
    std::string line = type->name + (type->create ? "" : " (base)") + ":";
    for (size_t i = 0; i < type->fields.size(); ++i) {
      line += (i ? ", " : " ") + type->fields[i].name + " (" + type->fields[i].kind() + ")";
    }
    std::printf("%s\n", line.c_str());
  }
  return 0;
}

// The errors go to stderr and the summary to stdout; a single error makes the exit code 1.
int CheckData(engine::Engine& engine) {
  int files = 0;
  engine::DataErrors errors = engine::CheckAllData(engine.resources(), &files);
  for (auto& e : errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
  std::printf("checked %d data files: %zu error(s)\n", files, errors.size());
  return errors.empty() ? 0 : 1;
}

// Starts the first scene (or the one asked for) and shows the objects asked for.
bool StartScenes(engine::Engine& engine, const Options& o) {
  engine::DataErrors errors;
  bool started = engine.Start(&errors, o.start_scene);
  // Logged whether or not the start worked, so in a headless run the log sink counts them and the
  // exit code shows them even when the game goes on.
  for (auto& e : errors) engine.log().Error(e.ToString());
  if (!started) return false;
  for (auto& path : o.show_paths) {
    engine::GameObject* object = engine.scenes().FindPath(path);
    if (!object) {
      engine.log().Error("--show: no object at '" + path + "'");
      return false;
    }
    // The ancestors are activated too, up to the root, since an object under an inactive parent
    // would stay hidden.
    for (engine::GameObject* o2 = object; o2; o2 = o2->parent()) o2->SetActive(true);
  }
  return true;
}

bool WriteScreenshot(engine::Engine& engine, const std::string& file, ColourVision vision) {
  std::string error;
  if (SaveReviewScreenshot(engine, file, vision, &error)) return true;
  engine.log().Error("screenshot failed: " + error);
  return false;
}

int RunHeadless(const Options& o) {
  engine::ScreenSize size{o.width > 0 ? o.width : 540, o.height > 0 ? o.height : 960};
  auto config = MakeConfig(o);
  if (!config) return 1;
  engine::backend::HeadlessBackend backend(size, o.font_file);
  engine::Engine engine(*config, backend);
  // Both answers come before a script is loaded or a scene started, so no frame is stepped for
  // them.
  if (o.list_components) return ListComponents();
  if (o.check_data) return CheckData(engine);

  // An error in the log fails a scripted run: the game must not limp on quietly.
  int logged_errors = 0;
  // Added before the script loads and the scenes start, so errors logged by either are counted
  // too.
  engine.log().AddSink([&](engine::LogLevel level, const std::string&) {
    if (level == engine::LogLevel::Error) ++logged_errors;
  });

  std::optional<Script> script;
  if (!o.play_script.empty()) {
    std::vector<std::string> errors;
    script = LoadScript(o.play_script, &errors);
    for (auto& e : errors) engine.log().Error(e);
    if (!script) return 1;
  }
  if (!StartScenes(engine, o)) return 1;

  auto step = [&] {
    // The backend's clock moves by the same dt as the engine, so times read from either agree and
    // a run does not depend on the machine's speed.
    backend.AdvanceClock(o.dt);
    engine.Step(o.dt);
  };
  int failures = 0;
  if (script) {
    ScriptRunner runner(engine, [&](const engine::PointerEvent& e) { backend.QueueEvent(e); }, step, o.dt,
                        o.screenshot_dir);
    runner.set_inject_app_event([&](engine::AppEvent e) { backend.QueueAppEvent(e); });
    runner.set_colour_vision(o.simulate_cvd);
    failures = runner.Run(*script);
  }
  // With --frames N these are N more frames after the script. Without it a script adds none, and a
  // run without a script gets one, so that a screenshot has a frame to show.
  long long frames = o.frames >= 0 ? o.frames : (script ? 0 : 1);
  for (long long i = 0; i < frames && !engine.quit_requested(); ++i) step();
  if (!o.screenshot_file.empty() && !WriteScreenshot(engine, o.screenshot_file, o.simulate_cvd)) return 1;

  if (script) {
    std::printf("%s: %zu steps, %d failed, %lld frames, %d error(s) logged\n", o.play_script.c_str(),
                script->steps.size(), failures, static_cast<long long>(engine.time().frame_count()), logged_errors);
  }
  // Logged errors count even when each step of the script passed, and also in a run without a
  // script.
  return (failures > 0 || logged_errors > 0) ? 1 : 0;
}

int RunWindow(const Options& o) {
  engine::ScreenSize size{o.width > 0 ? o.width : 540, o.height > 0 ? o.height : 960};
  auto config = MakeConfig(o);
  if (!config) return 1;
  // The window comes back as it was left; --size wins over the remembered size.
  const auto window_file = WindowStateFile(o.prefs_file);
  WindowState window = LoadWindowState(window_file, {size, false}, engine::Log::Global());
  if (o.width > 0) window.size = size;
  std::string error;
  auto backend = engine::backend::SdlBackend::Create(window.size, o.font_file, &error);
  if (!backend) {
    std::fprintf(stderr, "whiskerlock: cannot open a window: %s\n", error.c_str());
    return 1;
  }
  if (window.fullscreen) backend->SetFullscreen(true);
  // What the frames use is on the heap, owned by the frame function: in the browser the page
  // calls the frames after this function's stack is gone.
  struct Frames {
    // Declared before the engine so that it is destroyed after it: members go in reverse order,
    // and the engine works on this backend.
    std::unique_ptr<engine::backend::SdlBackend> backend;
    std::unique_ptr<engine::Engine> engine;
    double last = 0;
    long long count = 0;
  };
  auto frames = std::make_shared<Frames>();
  // The engine is built on the backend object before the pointer to it moves. The move on the next
  // line changes the owner and not the object's address, so the engine's backend stays valid.
  frames->engine = std::make_unique<engine::Engine>(*config, *backend);
  frames->backend = std::move(backend);
  engine::Engine& engine = *frames->engine;
  // A small window shows the half-size art: a quarter of the pixels to decode and hold.
  engine.resources().set_half_size_art(frames->backend->screen_size().height <=
                                       engine::Sprite::kHalfSizeMaxScreenHeight);
  // Comes after the choice of art size, so what the first scene loads already follows it.
  if (!StartScenes(engine, o)) return 1;
  // Read after the scenes have started, so the loading time does not count towards the first step.
  frames->last = frames->backend->NowSeconds();
  // The function holds a share of Frames and a copy of the limit, and no reference to this stack.
  // Returning false ends the loop; a negative limit means no limit, and 0 steps no frame.
  engine::RunFrameLoop([frames, limit = o.frames] {
    Frames& f = *frames;
    if (f.engine->quit_requested() || (limit >= 0 && f.count >= limit)) return false;
    double now = f.backend->NowSeconds();
    // A long stall (a dragged window) must not make one huge step.
    float dt = static_cast<float>(std::min(now - f.last, 0.1));
    // Takes the real time and not the capped one, so the rest of a stall is dropped: after two
    // seconds the game steps 0.1 once and does not catch up later.
    f.last = now;
    f.engine->Step(dt);
    ++f.count;
    return true;
  });
  // Saves the windowed size even in fullscreen, so that leaving fullscreen in a later run has a
  // size to go back to. It comes before the screenshot, whose failure would return early.
  SaveWindowState(window_file, {frames->backend->windowed_size(), frames->backend->fullscreen()}, engine.log());
  if (!o.screenshot_file.empty() && !WriteScreenshot(engine, o.screenshot_file, o.simulate_cvd)) return 1;
  return 0;
}

}  // namespace

// The order settles what wins when several modes are given: solve, then monkey, then audit. A
// script or one of the two data modes implies headless, so --headless need not be given with them.
int RunGame(const Options& o) {
  engine::Log::Global().set_min_level(o.log_level);
  if (!o.solve_file.empty()) return RunSolve(o);
  if (o.monkey) return RunMonkey(o);
  if (o.audit) return RunAudit(o);
  bool headless = o.headless || o.check_data || o.list_components || !o.play_script.empty();
  return headless ? RunHeadless(o) : RunWindow(o);
}

}  // namespace app
