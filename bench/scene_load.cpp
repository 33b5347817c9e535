// Loading a 1,000-object scene file, against parsing the same file with the data library alone.
#include <yaml-cpp/yaml.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bench/bench_support.h"
#include "engine/backend/headless_backend.h"
#include "engine/engine.h"

int main() {
  auto dir = std::filesystem::temp_directory_path() / "wl-bench-load";
  std::filesystem::create_directories(dir / "Scenes");
  // The text is kept in memory as well as written out: the parse loop works on the string and
  // reads no file, while the scene load goes through the scene's name.
  std::string yaml = MakeBenchScene(1000);
  std::ofstream(dir / "Scenes" / "Bench.yaml") << yaml;
  engine::backend::HeadlessBackend backend({540, 960}, "");
  engine::EngineConfig config;
  config.asset_roots = {dir.string()};
  config.prefs_file = (dir / "prefs.txt").string();
  engine::Engine engine(config, backend);

  const int runs = 20;
  // Warm both paths up first so neither pays for the first allocations.
  YAML::Load(yaml);
  if (!engine.scenes().LoadSceneNow("Bench")) return 1;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) {
    YAML::Node node = YAML::Load(yaml);
    // A missing key yields a node that tests false, so a text that parses but holds no objects
    // stops the run.
    if (!node["objects"]) return 1;
  }
  double parse_ms = SecondsSince(start) * 1000 / runs;

  start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) {
    // The result is checked in every round, so a failed load cannot pass as a fast one.
    if (!engine.scenes().LoadSceneNow("Bench")) return 1;
  }
  double load_ms = SecondsSince(start) * 1000 / runs;
  std::printf("parse only (yaml-cpp): %.2f ms\n", parse_ms);
  std::printf("scene load (parse, build, resolve, create): %.2f ms\n", load_ms);
  // Loading includes its own parse: with 10 ms to parse and 18 ms to load, the ratio is 1.80 and
  // everything beyond parsing costs 0.8 of a parse.
  std::printf("ratio load/parse: %.2f (goal at most 2)\n", load_ms / parse_ms);
  std::filesystem::remove_all(dir);
  return 0;
}
