// Frame cost of the real scenes on the software canvas: the home screen (past the title and
// its notice) and stage 1's main view, each as it stands and half way through a fade-out,
// at 540x960 and 1080x1920. Each figure is one whole frame: update, draw list and software
// drawing.
#include <cstdio>
#include <string>

#include "bench/bench_support.h"
#include "game/core/fade_board.h"

namespace {

double MillisecondsPerFrame(GameRun& run, int frames) {
  run.frame_seconds.clear();
  for (int i = 0; i < frames; ++i) run.Step();
  return Median(run.frame_seconds) * 1e3;
}

void Measure(const char* scene, engine::ScreenSize size, double goal_ms) {
  GameRun run(false, true, size, scene);
  if (!run.ok()) return;
  if (std::string(scene) == "Home" && run.Play(kPastTheTitle) != 0) return;
  for (int i = 0; i < 300; ++i) run.Step();  // past the opening popups
  const double still = MillisecondsPerFrame(run, 60);
  auto* fade = run.engine->scenes().FindObjectOfType<FadeBoard>(true);
  if (!fade) {
    std::fprintf(stderr, "render_scenes: no fade overlay in %s\n", scene);
    return;
  }
  // Measured from half way through a four-second fade-out.
  fade->Start(FadeBoard::eTYPE_LIST::FADEOUT, FadeBoard::eCOLOR_LIST::BLACK, 4);
  for (int i = 0; i < 120; ++i) run.Step();
  std::printf("%dx%d %s: %.2f ms a frame, %.2f ms during a fade (goal at most %.0f ms)\n", size.width, size.height,
              scene, still, MillisecondsPerFrame(run, 30), goal_ms);
}

}  // namespace

int main() {
  for (engine::ScreenSize size : {engine::ScreenSize{540, 960}, engine::ScreenSize{1080, 1920}}) {
    Measure("Home", size, 10);
    Measure("Stage01", size, 4);
  }
  return 0;
}
