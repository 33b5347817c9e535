// Peak resident memory and wall time of the whole stage-1 playthrough
// (tests/e2e/stage01_playthrough.yaml, no screenshots): headless as the tests run it, and
// in an SDL window driven by the same fixed clock (needs a display: xvfb-run). Each run is
// a fresh process.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/bench_support.h"

namespace {

constexpr const char* kScript = WL_SOURCE_ASSETS "/../tests/e2e/stage01_playthrough.yaml";

int PlayInWindow() {
  GameRun run(true, true, {540, 960});
  if (!run.ok()) return 1;
  std::ifstream in(kScript);
  std::string yaml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return run.Play(yaml) == 0 ? 0 : 1;
}

void Report(const char* what, const ChildRun& run, double goal_mib) {
  std::printf("%-32s %s  %6.2f s, peak %6.1f MiB (goal at most %.0f MiB)\n", what, run.ok ? "ok    " : "FAILED",
              run.seconds, run.peak_kib / 1024.0, goal_mib);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--window-run") == 0) return PlayInWindow();
  const std::string prefs = "/tmp/wl-bench-memory-prefs.txt";
  std::remove(prefs.c_str());
  Report("headless stage-1 playthrough", Spawn(WL_GAME_BINARY, {"--headless", "--play", kScript, "--prefs", prefs}),
         60);
  if (std::getenv("DISPLAY")) {
    Report("window stage-1 playthrough", Spawn("/proc/self/exe", {"--window-run"}), 100);
  } else {
    std::printf("window stage-1 playthrough: no display (run under xvfb-run)\n");
  }
  std::remove(prefs.c_str());
  return 0;
}
