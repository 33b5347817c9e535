#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless_backend.h"
#include "engine/engine.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

// One frame at the game's sixty a second.
inline constexpr float kFrame = 1.0f / 60;

// A fresh engine on the headless backend with its own asset folder and save file in a
// temporary directory, removed again at the end of the test. With `game_assets` the
// game's own assets and the pictures and sounds the build made are found after it.
class TestEngine {
 public:
  explicit TestEngine(engine::ScreenSize size = {540, 960}, bool game_assets = false);
  ~TestEngine();

  engine::Engine& engine() { return *engine_; }
  engine::backend::HeadlessBackend& backend() { return *backend_; }
  const std::filesystem::path& assets() const { return assets_; }
  const std::filesystem::path& dir() const { return folder_.path(); }

  // Writes a file below the asset folder (folders made as needed).
  void WriteAsset(const std::string& relative_path, const std::string& content);
  // Loads a scene written with WriteAsset("Scenes/<name>.yaml", ...).
  engine::Scene* Load(const std::string& scene_name);
  void Frames(int count, float dt = kFrame);
  void Tap(float x, float y);
  void Press(float x, float y);
  void Move(float x, float y);
  void Release(float x, float y);
  // Log lines of at least `level` written since the engine started.
  std::vector<std::string> LogLines(engine::LogLevel level) const;

 private:
  TempFolder folder_;
  std::filesystem::path assets_;
  std::unique_ptr<engine::backend::HeadlessBackend> backend_;
  std::unique_ptr<engine::Engine> engine_;
  std::vector<std::pair<engine::LogLevel, std::string>> log_;
  int sink_ = 0;
};

}  // namespace testing_support
