#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/colour_vision.h"
#include "engine/core/log.h"

namespace app {

// The command line of the game.
struct Options {
  bool headless = false;
  std::string play_script;
  long long frames = -1;  // -1: until the script ends or the window closes
  float dt = 1.0f / 60.0f;
  std::string screenshot_dir;
  std::string screenshot_file;  // one picture after the run (review aid)
  ColourVision simulate_cvd = ColourVision::Normal;  // how screenshots show colours
  std::string prefs_file;
  std::string assets_dir;
  std::string font_file;
  std::string lang;
  int width = 0;
  int height = 0;
  unsigned long long seed = 0;
  bool seeded = false;
  std::string start_scene;
  std::vector<std::string> show_paths;
  // The stage checker.
  std::string solve_file;       // --solve: a step graph
  int orders = 1;
  bool monkey = false;
  unsigned long long monkey_seed = 0;
  int events = 300;
  std::string then_solve_file;  // --then-solve
  bool audit = false;
  std::string audit_scene;      // empty: every scene of the build list and Option
  std::string steps_dir;        // where the step graphs are (default: the source tree's tests/e2e)
  bool check_data = false;
  bool list_components = false;
  bool help = false;
  bool version = false;
  engine::LogLevel log_level = engine::LogLevel::Info;  // --verbose: Debug, --quiet: Warning
};

// Parses argv; on a bad command line returns nullopt and sets *error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error);

const char* UsageText();
// "whiskerlock 0.1.0".
std::string VersionText();

}  // namespace app
