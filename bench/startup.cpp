// Start-up to the first presented frame: our headless backend with rendering on, an
// engine and a one-scene game, against a bare SDL program that makes the same software
// renderer and presents one empty frame. Each run is a fresh process of this program
// (fork and exec), so the times include loading and the memory peaks are separate.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "engine/backend/headless_backend.h"
#include "engine/engine.h"

namespace {

constexpr const char* kScene = R"(
objects:
  - name: Main Camera
    components: [{type: Camera, orthographicSize: 5, background: [0.1, 0.1, 0.2, 1]}]
  - name: Floor
    position: [0, -2, 0]
    components: [{type: BoxCollider2D, size: [5, 1]}]
)";

int RunEngine(const std::string& assets) {
  engine::backend::HeadlessBackend backend({540, 960}, "");
  backend.set_rendering(true);
  engine::EngineConfig config;
  config.asset_roots = {assets};
  config.prefs_file = assets + "/prefs.txt";
  engine::Engine engine(config, backend);
  if (!engine.scenes().LoadSceneNow("Start")) return 1;
  engine.Step(1.0f / 60);
  return backend.presented_frames() == 1 && !backend.LastFrame().empty() ? 0 : 1;
}

int RunBareSdl() {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return 0;
}

struct Run {
  double seconds = 0;
  long peak_kib = 0;
  bool ok = false;
};

Run Spawn(const char* self, const std::vector<std::string>& args) {
  std::vector<char*> argv{const_cast<char*>(self)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  Run run;
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = SecondsSince(start);
  run.peak_kib = usage.ru_maxrss;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--engine") == 0) return RunEngine(argv[2]);
  if (argc == 2 && std::strcmp(argv[1], "--bare-sdl") == 0) return RunBareSdl();

  auto dir = std::filesystem::temp_directory_path() / ("wl-bench-startup-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "Scenes");
  std::ofstream(dir / "Scenes" / "Start.yaml") << kScene;

  const int runs = 7;
  std::vector<double> engine_times, sdl_times;
  long engine_peak = 0, sdl_peak = 0;
  for (int i = 0; i < runs; ++i) {
    // Interleaved, so a busy moment of the machine hits both alike.
    Run e = Spawn(argv[0], {"--engine", dir.string()});
    Run s = Spawn(argv[0], {"--bare-sdl"});
    if (!e.ok || !s.ok) {
      std::fprintf(stderr, "startup: a child run failed (engine %s, bare SDL %s)\n", e.ok ? "ok" : "failed",
                   s.ok ? "ok" : "failed");
      std::filesystem::remove_all(dir);
      return 1;
    }
    engine_times.push_back(e.seconds);
    sdl_times.push_back(s.seconds);
    engine_peak = std::max(engine_peak, e.peak_kib);
    sdl_peak = std::max(sdl_peak, s.peak_kib);
  }
  std::filesystem::remove_all(dir);

  double engine_ms = Median(engine_times) * 1e3, sdl_ms = Median(sdl_times) * 1e3;
  std::printf("start-up to first presented frame, median of %d runs:\n", runs);
  std::printf("  engine, headless with rendering, one scene: %.2f ms, peak %ld KiB\n", engine_ms, engine_peak);
  std::printf("  bare SDL software renderer, empty frame:    %.2f ms, peak %ld KiB\n", sdl_ms, sdl_peak);
  std::printf("  ratio engine / bare SDL: time %.2f, memory %.2f\n", engine_ms / sdl_ms,
              static_cast<double>(engine_peak) / static_cast<double>(sdl_peak));
  return 0;
}
