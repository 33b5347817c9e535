// Start-up to the first frame in a window: the game showing its first scene, against a
// bare SDL program that opens the same window, loads one PNG (the home screen's backdrop)
// and shows it. Both are fresh processes, run alternately, and both exit right after
// their first presented frame. Needs a display: run it under Xvfb (xvfb-run -s
// "-screen 0 1280x1024x24" build/bench/bench_startup). LOVE is not compared: it is not
// part of this build.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"

namespace {

constexpr const char* kPicture = WL_GENERATED_ASSETS "/Art/Home/room.png";

int RunBareSdl(const char* png) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_Surface* surface = renderer ? IMG_Load(png) : nullptr;
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
  if (!texture) return 1;
  SDL_FreeSurface(surface);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--bare-sdl") == 0) return RunBareSdl(argv[2]);
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    std::fprintf(stderr, "startup: no display; run it under xvfb-run\n");
    return 1;
  }
  auto dir = std::filesystem::temp_directory_path() / "wl-bench-startup";
  std::filesystem::create_directories(dir);
  const std::vector<std::string> game_args{"--frames", "1", "--lang", "en", "--prefs", (dir / "prefs.txt").string()};

  const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
  std::vector<double> game_times, sdl_times;
  long game_peak = 0, sdl_peak = 0;
  for (int i = 0; i < runs; ++i) {
    // Alternated, so a busy moment of the machine hits both alike.
    ChildRun game = Spawn(WL_GAME_BINARY, game_args);
    ChildRun sdl = Spawn("/proc/self/exe", {"--bare-sdl", kPicture});
    if (!game.ok || !sdl.ok) {
      std::fprintf(stderr, "startup: a run failed (game %s, bare SDL %s)\n", game.ok ? "ok" : "failed",
                   sdl.ok ? "ok" : "failed");
      return 1;
    }
    game_times.push_back(game.seconds);
    sdl_times.push_back(sdl.seconds);
    game_peak = std::max(game_peak, game.peak_kib);
    sdl_peak = std::max(sdl_peak, sdl.peak_kib);
  }
  std::filesystem::remove_all(dir);
  double game_ms = Median(game_times) * 1e3, sdl_ms = Median(sdl_times) * 1e3;
  std::printf("first frame in a window, median of %d alternated runs:\n", runs);
  std::printf("  game, first scene:            %7.1f ms, peak %ld KiB\n", game_ms, game_peak);
  std::printf("  bare SDL, one PNG shown:      %7.1f ms, peak %ld KiB\n", sdl_ms, sdl_peak);
  std::printf("  ratio game / bare SDL: %.2f (goal at most 1.5)\n", game_ms / sdl_ms);
  return 0;
}
