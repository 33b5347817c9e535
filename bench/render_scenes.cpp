// Frame cost of the real scenes on the software canvas: the home screen during a fade (the
// overlay half covering it) and stage 1's main view, at 540x960 and 1080x1920. Each figure
// is one whole frame: update, draw list and software drawing.
#include <cstdio>

#include "bench/bench_support.h"
#include "game/core/fade_board.h"

namespace {

double MillisecondsPerFrame(GameRun& run, int frames) {
  run.frame_seconds.clear();
  for (int i = 0; i < frames; ++i) run.Step();
  return Median(run.frame_seconds) * 1e3;
}

void Measure(engine::ScreenSize size) {
  {
    GameRun home(false, true, size, "Home");
    if (!home.ok()) return;
    for (int i = 0; i < 30; ++i) home.Step();
    auto* fade = home.engine->scenes().FindObjectOfType<FadeBoard>(true);
    if (!fade) {
      std::fprintf(stderr, "render_scenes: no fade overlay in Home\n");
      return;
    }
    // Measured from half way through a four-second fade-out.
    fade->Start(FadeBoard::eTYPE_LIST::FADEOUT, FadeBoard::eCOLOR_LIST::BLACK, 4);
    for (int i = 0; i < 120; ++i) home.Step();
    std::printf("%dx%d home during a fade: %.2f ms a frame (goal at most 10 ms)\n", size.width, size.height,
                MillisecondsPerFrame(home, 30));
  }
  GameRun stage(false, true, size, "Stage01");
  if (!stage.ok()) return;
  for (int i = 0; i < 300; ++i) stage.Step();  // past the stage name popup
  std::printf("%dx%d stage 1: %.2f ms a frame (goal at most 4 ms)\n", size.width, size.height,
              MillisecondsPerFrame(stage, 60));
}

}  // namespace

int main() {
  Measure({540, 960});
  Measure({1080, 1920});
  return 0;
}
