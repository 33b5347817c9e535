/*
 * Runs the SDL backend against a real X server and checks window size, mouse mapping and drawn
 * pixels, with and without side bars. The test starts a private Xvfb, points the environment at
 * it, then creates a backend for each case in turn. The server is declared first and so outlives
 * the environment changes and the backends. Without Xvfb on the PATH the test is skipped.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/sdl_backend.h"
#include "tests/support/scoped_env.h"
#include "tests/support/test_images.h"

namespace {

using testing_support::ScopedEnv;

// Returns the first executable match in PATH order. An unset PATH acts as an empty one, and empty
// entries are passed over.
std::optional<std::string> FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    auto candidate = std::filesystem::path(folder) / program;
    if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return std::nullopt;
}

// A virtual X display of our own for the length of a test. Xvfb picks a display number
// nobody uses and reports it once it takes connections, so parallel runs cannot collide;
// without -noreset it would restart (refusing connections) when the last window closes.
class XvfbDisplay {
 public:
  ~XvfbDisplay() {
    // kill() with 0 or -1 would signal a whole group or every process it may reach, so a server
    // that never started must stop here.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 50 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // After 50 waits of 100 ms, 0 means the server still runs. If the loop already reaped it,
    // waitpid gives -1, so no signal goes to a pid that may have been reused.
    if (waitpid(pid_, nullptr, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  // Starts the server and waits at most ten seconds for it to be ready.
  bool Start(const std::string& xvfb, std::string* error) {
    int ready[2];
    if (pipe(ready) != 0) {
      *error = "no pipe for Xvfb";
      return false;
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      // The pipe's write end stays open across exec, so Xvfb can be told its number and write the
      // display there.
      std::string fd = std::to_string(ready[1]);
      execl(xvfb.c_str(), xvfb.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
            "-noreset", static_cast<char*>(nullptr));
      // Reached when exec fails. _exit ends the child without running the test program's exit
      // handlers or flushing its copied buffers.
      _exit(127);
    }
    // While the parent held this end open, read would never report end of file if Xvfb died early.
    close(ready[1]);
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The number may arrive in pieces, so reading goes on until the newline. A failed fork skips
    // the loop and ends in the error below.
    while (pid_ > 0 && number.find('\n') == std::string::npos) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      char buffer[16];
      // Each poll gets only the time left until the one deadline, so several short reads cannot
      // stretch the limit.
      if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
      ssize_t got = read(ready[0], buffer, sizeof buffer);
      if (got <= 0) break;  // Xvfb ended without a display
      number.append(buffer, static_cast<size_t>(got));
    }
    close(ready[0]);
    if (number.find('\n') == std::string::npos) {
      *error = "Xvfb did not start within ten seconds";
      return false;
    }
    display_ = ":" + number.substr(0, number.find('\n'));
    return true;
  }

  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

struct WindowCase {
  const char* name;
  engine::ScreenSize window;
  engine::ScreenSize viewport;
  int bar;  // width of each side bar
};

TEST(SdlWindow, PresentsAFrameIntoTheLetterboxedViewport) {
  auto xvfb = FindOnPath("Xvfb");
  if (!xvfb) GTEST_SKIP() << "no Xvfb on PATH";
  XvfbDisplay server;
  std::string error;
  ASSERT_TRUE(server.Start(*xvfb, &error)) << error;
  // Set before any backend exists, because SDL chooses its video driver from the environment when
  // video starts.
  ScopedEnv display("DISPLAY", server.display().c_str());
  ScopedEnv no_wayland("WAYLAND_DISPLAY", nullptr);
  ScopedEnv driver("SDL_VIDEODRIVER", "x11");

  // The wide case keeps the 540:960 shape: 540 * 540 / 960 = 303.75, rounded to 304, and (960 -
  // 304) / 2 leaves 328 on each side.
  const WindowCase cases[] = {
      {"portrait window used whole", {540, 960}, {540, 960}, 0},
      {"wide window gets side bars", {960, 540}, {304, 540}, 328},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto backend = engine::backend::SdlBackend::Create(c.window, "", &error);
    ASSERT_TRUE(backend) << error;
    engine::ScreenSize size = backend->screen_size();
    EXPECT_EQ(size.width, c.viewport.width);
    EXPECT_EQ(size.height, c.viewport.height);

    // A click lands in viewport pixels, past the bar.
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    // In the wide case this is window x 338, which must come back as 10.
    click.button.x = c.bar + 10;
    click.button.y = 20;
    SDL_PushEvent(&click);
    std::vector<engine::PointerEvent> events;
    EXPECT_TRUE(backend->PollEvents(events));
    // The X pointer may also report where it sits; the click comes first.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].kind, engine::PointerEvent::Kind::Down);
    EXPECT_EQ(events[0].x, 10);
    EXPECT_EQ(events[0].y, 20);

    engine::DrawList frame;
    frame.width = size.width;
    frame.height = size.height;
    frame.clear = {0, 0, 1, 1};
    engine::DrawQuad quad;
    quad.corners = {engine::Vec2{10, 10}, {110, 10}, {110, 110}, {10, 110}};
    quad.color = {1, 0, 0, 1};
    frame.quads.push_back(quad);
    backend->Present(frame);

    // The image spans the whole window, bars included, hence the bar offset in the samples below.
    engine::Image pixels = backend->DrawAndReadBack(frame);
    ASSERT_EQ(pixels.width, c.window.width);
    ASSERT_EQ(pixels.height, c.window.height);
    EXPECT_EQ(testing_support::RgbAt(pixels, c.bar + 60, 60), (std::vector<int>{255, 0, 0}));
    // Outside the red square, which ends at 110, yet inside the 304 wide viewport, so the clear
    // colour shows.
    EXPECT_EQ(testing_support::RgbAt(pixels, c.bar + 200, 300), (std::vector<int>{0, 0, 255}));
    if (c.bar > 0) {
      // The columns just outside the viewport, 327 and 632 in the wide case, must be black:
      // neither the clear colour nor the quad may spill into the bars.
      EXPECT_EQ(testing_support::RgbAt(pixels, c.bar - 1, 60), (std::vector<int>{0, 0, 0}));
      EXPECT_EQ(testing_support::RgbAt(pixels, c.bar + size.width, 60), (std::vector<int>{0, 0, 0}));
    }
  }
}

}  // namespace
