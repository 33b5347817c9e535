/*
 * Checks that the window's size and fullscreen flag survive a save and a load through a small text
 * file, and that a missing file or an impossible size yields the caller's fallback.
 */
#include <gtest/gtest.h>

#include "app/window_state.h"
#include "tests/support/temp_folder.h"

namespace {

const app::WindowState kFallback{{540, 960}, false};

TEST(WindowStateTest, LivesBesideTheSaveFileNotInIt) {
  EXPECT_EQ(app::WindowStateFile("/saves/game/prefs.txt"), std::filesystem::path("/saves/game/window.txt"));
  EXPECT_EQ(app::WindowStateFile("").filename(), "window.txt");
}

TEST(WindowStateTest, ComesBackAsSaved) {
  testing_support::TempFolder folder;
  const auto file = folder.path() / "window.txt";
  // Nothing has been saved yet, so this load meets a missing file and must return the fallback's
  // width.
  EXPECT_EQ(app::LoadWindowState(file, kFallback, engine::Log::Global()).size.width, 540);
  app::SaveWindowState(file, {{720, 1280}, true}, engine::Log::Global());
  auto state = app::LoadWindowState(file, kFallback, engine::Log::Global());
  EXPECT_EQ(state.size.width, 720);
  EXPECT_EQ(state.size.height, 1280);
  EXPECT_TRUE(state.fullscreen);
}

TEST(WindowStateTest, NonsenseSizesGiveTheFallback) {
  // A bad height also discards a usable width: 540 by 99999 gives 540 by 960, not a clamped
  // height.
  const char* files[] = {"int WindowWidth = 0\nint WindowHeight = 960\n",
                         "int WindowWidth = 540\nint WindowHeight = 99999\n",
                         "int WindowWidth = -5\nint WindowHeight = -5\n"};
  for (const char* text : files) {
    SCOPED_TRACE(text);
    testing_support::TempFolder folder;
    auto state = app::LoadWindowState(folder.Write("window.txt", text), kFallback, engine::Log::Global());
    EXPECT_EQ(state.size.width, 540);
    EXPECT_EQ(state.size.height, 960);
  }
}

}  // namespace
