// Per-frame cost of a headless scene without rendering, at 1,000 and 4,000 objects with
// three components each; the ratio shows whether a frame grows linearly.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bench/bench_support.h"
#include "engine/backend/headless_backend.h"
#include "engine/engine.h"

namespace {

// Builds a throwaway asset folder with one scene, loads it and times 300 frames after 30 untimed
// ones. The object count is part of the folder name, so the two sizes do not share files. A scene
// that cannot be loaded gives -1 instead of a time.
double MicrosecondsPerFrame(int objects) {
  auto dir = std::filesystem::temp_directory_path() / ("wl-bench-frame-" + std::to_string(objects));
  std::filesystem::create_directories(dir / "Scenes");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before LoadSceneNow reads it.
  std::ofstream(dir / "Scenes" / "Bench.yaml") << MakeBenchScene(objects);
  engine::backend::HeadlessBackend backend({540, 960}, "");
  engine::EngineConfig config;
  config.asset_roots = {dir.string()};
  config.prefs_file = (dir / "prefs.txt").string();
  engine::Engine engine(config, backend);
  if (!engine.scenes().LoadSceneNow("Bench")) return -1;
  for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60);  // warm up
  const int frames = 300;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60);
  // The average over the timed frames: 0.06 s for 300 frames gives 200 us.
  double us = SecondsSince(start) * 1e6 / frames;
  std::filesystem::remove_all(dir);
  return us;
}

}  // namespace

int main() {
  double small = MicrosecondsPerFrame(1000);
  double large = MicrosecondsPerFrame(4000);
  std::printf("frame, 1000 objects x 3 components: %.1f us\n", small);
  std::printf("frame, 4000 objects x 3 components: %.1f us\n", large);
  // Four times the objects at a strictly linear cost would give 4.00.
  std::printf("ratio 4000/1000: %.2f (goal at most 4.4)\n", large / small);
  return 0;
}
