// Entering stage 1 from the home screen, as the player does it (the title, the notice,
// the first window twice): every frame's time from the last tap until stage 1 has been
// up for three seconds, the heaviest frame and the frames the change took. Headless with
// software drawing by default; with --window in an SDL window (needs a display, e.g.
// xvfb-run) driven by the same fixed clock.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/bench_support.h"

namespace {

const std::string kToTheWindow = std::string(kPastTheTitle) + R"(- tap: /HomeRoom/Windows/Window01
- wait: 1
)";

constexpr const char* kIntoTheStage = R"(
- tap: /HomeRoom/Windows/Window01
- wait: 3
- expect_scene: Stage01
)";

}  // namespace

int main(int argc, char** argv) {
  const bool window = argc > 1 && std::strcmp(argv[1], "--window") == 0;
  GameRun run(window, true, {540, 960});
  if (!run.ok() || run.Play(kToTheWindow) != 0) return 1;
  size_t home_frames = run.frame_seconds.size();
  if (run.Play(kIntoTheStage) != 0) return 1;
  std::vector<double> entry(run.frame_seconds.begin() + static_cast<long>(home_frames), run.frame_seconds.end());
  auto heaviest = std::max_element(entry.begin(), entry.end());
  double total = 0;
  for (double s : entry) total += s;
  std::printf("%s, 540x960: home to stage 1, %zu frames in %.1f ms\n", window ? "window" : "headless software",
              entry.size(), total * 1e3);
  std::printf("  heaviest frame: %.1f ms (frame %ld after the tap; goal at most 100 ms)\n", *heaviest * 1e3,
              static_cast<long>(heaviest - entry.begin()));
  std::printf("  frames over 20 ms:");
  for (size_t i = 0; i < entry.size(); ++i) {
    if (entry[i] > 0.020) std::printf(" #%zu %.0f ms", i, entry[i] * 1e3);
  }
  std::printf("\n  median frame: %.2f ms\n", Median(entry) * 1e3);
  return 0;
}
