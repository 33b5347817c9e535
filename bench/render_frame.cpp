// Software rendering of a full 1080x1920 frame with 300 pictures (a third of them
// half-transparent, a sixth clipped by masks, some turned): building the draw list, drawing
// it, and drawing plus reading the pixels back as a screenshot does. The same scene at
// the headless default 540x960 shows the cost of scaled drawing.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/bench_support.h"
#include "engine/backend/headless_backend.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace {

// A round-cornered picture with soft alpha at its edge, as art exported from vector
// drawings has.
std::shared_ptr<engine::Sprite> MakePicture(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  auto image = std::make_shared<engine::Image>();
  image->width = width;
  image->height = height;
  // Four bytes a pixel. The cast comes first so that the whole product is worked out in size_t
  // rather than int.
  image->rgba.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Distance in pixels to the nearest border, 0 on the outermost row or column. The alpha
      // below climbs by 64 a pixel: 0, 64, 128, 192, and from the fourth pixel inwards 4 * 64 =
      // 256, held to 255 so that it does not wrap to 0 in a byte.
      int edge = std::min(std::min(x, width - 1 - x), std::min(y, height - 1 - y));
      std::uint8_t* p = image->Pixel(x, y);
      p[0] = r;
      p[1] = g;
      p[2] = b;
      p[3] = static_cast<std::uint8_t>(std::min(255, edge * 64));
    }
  }
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->image = image;
  sprite->rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
  return sprite;
}

void BuildScene(engine::Engine& engine) {
  engine.scenes().CreateScene("Bench");
  engine.scenes().CreateObject("Main Camera")->AddComponent<engine::Camera>();
  std::vector<std::shared_ptr<engine::Sprite>> pictures;
  for (int i = 0; i < 8; ++i) {
    // Widths grow while heights shrink: picture 0 is 96x400, picture 7 is 376x64. Red runs from 0
    // to 210 and blue from 255 to 45, so the values stay within a byte.
    pictures.push_back(MakePicture(96 + 40 * i, 64 + 48 * (7 - i), static_cast<std::uint8_t>(30 * i), 120,
                                   static_cast<std::uint8_t>(255 - 30 * i)));
  }
  engine::GameObject* window = engine.scenes().CreateObject("Window");
  window->set_local_position({0, -4.2f, 0});
  window->AddComponent<engine::SpriteMask>()->size = {5.4f, 1.2f};

  // The fixed seed makes every call build the same layout, so both frame sizes draw identical
  // scenes.
  unsigned state = 12345;
  auto next = [&state](float lo, float hi) {
    state = state * 1103515245u + 12345u;
    // Takes 16 bits from the middle of the state, 0 to 65535, and spreads them over lo to hi, both
    // ends included.
    return lo + (hi - lo) * static_cast<float>((state >> 8) & 0xffff) / 65535.0f;
  };
  for (int i = 0; i < 300; ++i) {
    bool masked = i % 6 == 0;
    engine::GameObject* object = engine.scenes().CreateObject("Picture", masked ? window : nullptr);
    // Braced initialisers are evaluated left to right, so the axes draw their numbers in a fixed
    // order. Masked pictures are children of the mask object and are placed relative to it.
    object->set_local_position(masked ? engine::Vec3{next(-3, 3), next(-0.6f, 0.6f), 0}
                                      : engine::Vec3{next(-2.8f, 2.8f), next(-5, 5), next(-1, 1)});
    // Turned pictures have odd indices and masked ones even, so no picture is both. The
    // half-transparent ones below (1, 4, 7, ...) never coincide with the masked ones either, and
    // all have sorting order 1.
    if (i % 10 == 5) object->set_local_rotation(next(0, 360));
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = pictures[i % pictures.size()];
    renderer->sorting_order = i % 3;
    if (i % 3 == 1) renderer->color = {1, 1, 1, 0.6f};
    if (masked) renderer->mask_interaction = engine::MaskInteraction::VisibleInsideMask;
  }
}

void Measure(engine::ScreenSize size, int frames) {
  auto dir = std::filesystem::temp_directory_path() / "wl-bench-render";
  std::filesystem::create_directories(dir);
  engine::backend::HeadlessBackend backend(size, "");
  backend.set_rendering(true);
  engine::EngineConfig config;
  config.prefs_file = (dir / "prefs.txt").string();
  engine::Engine engine(config, backend);
  BuildScene(engine);

  for (int i = 0; i < 5; ++i) backend.Present(engine.BuildDrawList());  // textures made once
  auto start = std::chrono::steady_clock::now();
  // Only the building is timed here; nothing is presented.
  for (int i = 0; i < frames; ++i) engine.BuildDrawList();
  double build_ms = SecondsSince(start) * 1e3 / frames;

  // Built once and reused by both loops below, so neither drawing figure includes the cost of
  // building the list.
  const engine::DrawList& list = engine.BuildDrawList();
  start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) backend.Present(list);
  double draw_ms = SecondsSince(start) * 1e3 / frames;

  start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) backend.RenderToImage(list);
  double shot_ms = SecondsSince(start) * 1e3 / frames;

  std::printf("%dx%d, %zu quads, %d frames: draw list %.3f ms, software draw %.2f ms, draw + read back %.2f ms\n",
              size.width, size.height, list.quads.size(), frames, build_ms, draw_ms, shot_ms);
  std::filesystem::remove_all(dir);
}

}  // namespace

int main() {
  Measure({1080, 1920}, 60);
  Measure({540, 960}, 60);
  return 0;
}
