/*
 * Supplies the benchmarks with a synthetic scene, child processes measured for time and memory,
 * and runs of the real game. A GameRun sets up a backend and an engine in a temporary folder, then
 * Step advances the clock by a fixed sixtieth of a second and times the engine's frame. Play
 * drives a script through that same Step, so scripted frames are timed too.
 */
#include "bench/bench_support.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/script.h"
#include "app/script_runner.h"
#include "engine/backend/headless_backend.h"
#include "engine/backend/sdl_backend.h"
#include "engine/data/type_builder.h"
#include "engine/render/sprite.h"
#include "engine/engine.h"

WL_REGISTER_COMPONENT(BenchSpinner, [](auto& t) { t.Field("m_Speed", &BenchSpinner::m_Speed); });

// Scaled by the frame's time, so the speed is per second and does not depend on the frame rate.
void BenchSpinner::OnUpdate() {
  m_Angle += m_Speed * engine().time().delta_time();
  game_object().set_local_rotation(m_Angle);
}

// Each row is a parent with nine children, so ten objects: 100 gives ten rows, and 25 gives two
// rows with 20 objects. Every object has a collider between two spinners.
std::string MakeBenchScene(int count) {
  std::string yaml = "objects:\n";
  for (int row = 0; row < count / 10; ++row) {
    yaml += "  - name: Row" + std::to_string(row) +
            "\n    components: [{type: BenchSpinner}, {type: BoxCollider2D, size: [1, 1]}, {type: BenchSpinner, "
            "m_Speed: 2}]\n    children:\n";
    for (int i = 0; i < 9; ++i) {
      yaml += "      - name: Item" + std::to_string(i) + "\n        position: [" + std::to_string(i * 0.1) +
              ", 0, 0]\n        components: [{type: BenchSpinner}, {type: BoxCollider2D, size: [1, 1]}, "
              "{type: BenchSpinner, m_Speed: 3}]\n";
    }
  }
  return yaml;
}

// Works on a copy, so the caller's order survives. For an even count it takes the upper middle:
// {1, 2, 3, 4} gives 3.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

ChildRun Spawn(const std::string& program, const std::vector<std::string>& args, bool quiet) {
  // The pointers borrow from `program` and `args`, which outlive the exec; execv needs the closing
  // null.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    if (quiet) {
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
    }
    execv(program.c_str(), argv.data());
    // Reached only when execv fails. _exit keeps the child from flushing output buffers copied
    // from the parent, and the non-zero code makes `ok` false.
    _exit(127);
  }
  ChildRun run;
  int status = 0;
  rusage usage{};
  // wait4 reports the usage of this one child, where getrusage would mix in children waited for
  // earlier. On Linux ru_maxrss is in KiB.
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = SecondsSince(start);
  run.peak_kib = usage.ru_maxrss;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

std::vector<std::string> GameAssetRoots() { return {WL_SOURCE_ASSETS, WL_GENERATED_ASSETS}; }

// The window's own pointer events are read and dropped, so a moving mouse cannot disturb a run;
// only queued ones get through. Closing the window is still reported.
bool FixedClockWindow::PollEvents(std::vector<engine::PointerEvent>& out) {
  std::vector<engine::PointerEvent> ignored;
  bool open = window_->PollEvents(ignored);
  out.insert(out.end(), queued_.begin(), queued_.end());
  queued_.clear();
  return open;
}

// On failure this prints the reason and leaves `engine` null, so callers must check it before Step
// or Play.
GameRun::GameRun(bool window, bool rendering, engine::ScreenSize size, const std::string& scene) {
  folder = (std::filesystem::temp_directory_path() / ("wl-bench-game-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(folder);
  if (window) {
    std::string error;
    auto sdl = engine::backend::SdlBackend::Create(size, "", &error);
    if (!sdl) {
      std::fprintf(stderr, "bench: no window: %s\n", error.c_str());
      return;
    }
    backend = std::make_unique<FixedClockWindow>(std::move(sdl));
  } else {
    auto headless = std::make_unique<engine::backend::HeadlessBackend>(size, "");
    headless->set_rendering(rendering);
    backend = std::move(headless);
  }
  engine::EngineConfig config;
  config.asset_roots = GameAssetRoots();
  config.prefs_file = folder + "/prefs.txt";
  config.language = "en";
  engine = std::make_unique<engine::Engine>(config, *backend);
  // As the game's window chooses its art.
  if (window) {
    engine->resources().set_half_size_art(backend->screen_size().height <= engine::Sprite::kHalfSizeMaxScreenHeight);
  }
  engine::DataErrors errors;
  if (!engine->Start(&errors, scene)) {
    for (auto& e : errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
    engine.reset();
  }
}

GameRun::~GameRun() {
  // The engine was built on the backend by reference, so it goes first. The folder goes last, as
  // it holds the engine's save file.
  engine.reset();
  backend.reset();
  std::filesystem::remove_all(folder);
}

void GameRun::Step() {
  const float dt = 1.0f / 60;
  // At most one of the two casts matches. The clock moves before timing starts, so only the
  // engine's own step is measured.
  if (auto* headless = dynamic_cast<engine::backend::HeadlessBackend*>(backend.get())) headless->AdvanceClock(dt);
  if (auto* window = dynamic_cast<FixedClockWindow*>(backend.get())) window->AdvanceClock(dt);
  auto start = std::chrono::steady_clock::now();
  engine->Step(dt);
  frame_seconds.push_back(SecondsSince(start));
}

// Returns 1 when the script does not load, otherwise what the runner returns. The text goes
// through a file because the loader takes a path.
int GameRun::Play(const std::string& yaml) {
  const std::string file = folder + "/script.yaml";
  std::ofstream(file) << yaml;
  std::vector<std::string> errors;
  auto script = app::LoadScript(file, &errors);
  for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  if (!script) return 1;
  auto inject = [this](const engine::PointerEvent& e) {
    if (auto* headless = dynamic_cast<engine::backend::HeadlessBackend*>(backend.get())) headless->QueueEvent(e);
    if (auto* window = dynamic_cast<FixedClockWindow*>(backend.get())) window->QueueEvent(e);
  };
  app::ScriptRunner runner(*engine, inject, [this] { Step(); }, 1.0f / 60, "");
  return runner.Run(*script);
}
