/*
 * Runs an engine without a window for tests, in a folder of its own. Input is queued on the
 * headless backend and takes effect when Frames steps the engine, while a log sink collects the
 * lines for LogLines.
 */
#include "tests/support/test_engine.h"

#include <fstream>

namespace testing_support {

// assets_ is built from folder_, so folder_ must stay declared before it.
TestEngine::TestEngine(engine::ScreenSize size, bool game_assets)
    : assets_(folder_.path() / "assets") {
  std::filesystem::create_directories(assets_);
  backend_ = std::make_unique<engine::backend::HeadlessBackend>(size, "");
  engine::EngineConfig config;
  config.asset_roots = {assets_.string()};
  if (game_assets) config.asset_roots.insert(config.asset_roots.end(), {WL_SOURCE_ASSETS, WL_GENERATED_ASSETS});
  config.prefs_file = folder_.Path("prefs.txt");
  config.language = "ja";
  config.seeded = true;
  config.seed = 1;
  // Added before the engine is made, so that lines logged during its start are caught too.
  sink_ = engine::Log::Global().AddSink(
      [this](engine::LogLevel level, const std::string& line) { log_.emplace_back(level, line); });
  engine_ = std::make_unique<engine::Engine>(config, *backend_);
}

TestEngine::~TestEngine() {
  // The engine goes first because it was given a reference to the backend. The sink goes last: it
  // writes to log_, which still exists here, so lines logged on shutdown have somewhere to go.
  engine_.reset();
  backend_.reset();
  engine::Log::Global().RemoveSink(sink_);
}

void TestEngine::WriteAsset(const std::string& relative_path, const std::string& content) {
  auto file = assets_ / relative_path;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << content;
}

engine::Scene* TestEngine::Load(const std::string& scene_name) {
  return engine_->scenes().LoadSceneNow(scene_name);
}

void TestEngine::Frames(int count, float dt) {
  for (int i = 0; i < count; ++i) {
    backend_->AdvanceClock(dt);
    engine_->Step(dt);
  }
}

void TestEngine::Press(float x, float y) {
  backend_->QueueEvent({engine::PointerEvent::Kind::Down, 0, x, y});
  Frames(1);
}

void TestEngine::Move(float x, float y) {
  backend_->QueueEvent({engine::PointerEvent::Kind::Move, 0, x, y});
  Frames(1);
}

void TestEngine::Release(float x, float y) {
  backend_->QueueEvent({engine::PointerEvent::Kind::Up, 0, x, y});
  Frames(1);
}

// Takes two frames, so the press and the release are seen in separate steps.
void TestEngine::Tap(float x, float y) {
  Press(x, y);
  Release(x, y);
}

std::vector<std::string> TestEngine::LogLines(engine::LogLevel level) const {
  std::vector<std::string> out;
  for (auto& [l, line] : log_) {
    if (l >= level) out.push_back(line);
  }
  return out;
}

}  // namespace testing_support
