/*
 * Keeps the window's size and fullscreen flag in a small preferences file of its own, and checks
 * the size on reading.
 */
#include "app/window_state.h"

#include "engine/prefs/preferences.h"

namespace app {

namespace {

// Smaller than this is a window nobody can play in; larger than any screen is a bad file.
constexpr int kMinSide = 120;
constexpr int kMaxSide = 16384;

bool Plausible(int side) { return side >= kMinSide && side <= kMaxSide; }

}  // namespace

std::filesystem::path WindowStateFile(const std::string& prefs_file) {
  const std::filesystem::path save =
      prefs_file.empty() ? engine::Preferences::DefaultFile() : std::filesystem::path(prefs_file);
  // A save at "saves/slot.txt" gives "saves/window.txt".
  return save.parent_path() / "window.txt";
}

WindowState LoadWindowState(const std::filesystem::path& file, const WindowState& fallback, engine::Log& log) {
  engine::Preferences stored(file, log);
  WindowState state = fallback;
  // A missing entry reads as 0, which Plausible refuses, so the fallback size stays.
  const int width = stored.GetInt("WindowWidth", 0);
  const int height = stored.GetInt("WindowHeight", 0);
  // Both sides must pass: 800 by 50 keeps the whole fallback size, never a mix of the two. The
  // fullscreen flag is read either way.
  if (Plausible(width) && Plausible(height)) state.size = {width, height};
  state.fullscreen = stored.GetInt("Fullscreen", fallback.fullscreen ? 1 : 0) != 0;
  return state;
}

void SaveWindowState(const std::filesystem::path& file, const WindowState& state, engine::Log& log) {
  engine::Preferences stored(file, log);
  stored.SetInt("WindowWidth", state.size.width);
  stored.SetInt("WindowHeight", state.size.height);
  stored.SetInt("Fullscreen", state.fullscreen ? 1 : 0);
  stored.Save();
}

}  // namespace app
