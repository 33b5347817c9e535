#pragma once

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/backend.h"

namespace app {

// The window as the player left it, kept in the save folder beside (not in) the progress
// file, so a lost or reset window never touches the game's progress.
struct WindowState {
  engine::ScreenSize size;
  bool fullscreen = false;
};

// "window.txt" in the folder of the save file `prefs_file` (empty: the default one).
std::filesystem::path WindowStateFile(const std::string& prefs_file);

// The remembered state; `fallback` when there is none or it makes no sense.
WindowState LoadWindowState(const std::filesystem::path& file, const WindowState& fallback, engine::Log& log);
void SaveWindowState(const std::filesystem::path& file, const WindowState& state, engine::Log& log);

}  // namespace app
