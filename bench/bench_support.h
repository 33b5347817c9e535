#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/engine.h"
#include "engine/platform/backend.h"

// A component with a little per-frame work, as game components have.
class BenchSpinner : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  float m_Speed = 1;
  float m_Angle = 0;

 protected:
  void OnUpdate() override;
};

// "objects: [...]" with `count` objects of three components each, in rows of ten children.
std::string MakeBenchScene(int count);

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values);

// A script step list from the title into the home screen itself, past the one-time notice.
inline constexpr const char* kPastTheTitle = R"(
- wait: 2
- tap: /Title/StartButton
- wait: 6
- tap: /DialogCanvas/Notice/Ok
- wait: 1
)";

// One finished child process: wall time from fork to exit and its peak resident memory.
struct ChildRun {
  double seconds = 0;
  long peak_kib = 0;
  bool ok = false;
};

// Runs `program` with `args` as a fresh process and waits for it; its output goes to
// /dev/null unless `quiet` is false.
ChildRun Spawn(const std::string& program, const std::vector<std::string>& args, bool quiet = true);

// The game's asset folders of this build (sources, then generated).
std::vector<std::string> GameAssetRoots();

// The SDL window backend driven like a headless run: pointer events come from a script
// instead of the window, and the clock moves only by the fixed frame time.
class FixedClockWindow : public engine::Backend {
 public:
  explicit FixedClockWindow(std::unique_ptr<engine::Backend> window) : window_(std::move(window)) {}
  std::string name() const override { return window_->name(); }
  bool PollEvents(std::vector<engine::PointerEvent>& out) override;
  void TakeAppEvents(std::vector<engine::AppEvent>& out) override { window_->TakeAppEvents(out); }
  bool fullscreen() const override { return window_->fullscreen(); }
  void SetFullscreen(bool on) override { window_->SetFullscreen(on); }
  engine::ScreenSize screen_size() const override { return window_->screen_size(); }
  double NowSeconds() const override { return clock_; }
  void Present(const engine::DrawList& frame) override { window_->Present(frame); }
  bool SaveScreenshot(const engine::DrawList& frame, const std::string& png, std::string* error) override {
    return window_->SaveScreenshot(frame, png, error);
  }
  engine::AudioDevice& audio() override { return window_->audio(); }
  bool OpenWebAddress(const std::string& address) override { return window_->OpenWebAddress(address); }
  std::optional<engine::Image> DecodeImage(const std::string& file, std::string* error) override {
    return window_->DecodeImage(file, error);
  }
  std::optional<engine::Image> OpenImage(const std::string& file, std::string* error) override {
    return window_->OpenImage(file, error);
  }
  engine::Image RenderText(const std::string& utf8, const engine::TextStyle& style) override {
    return window_->RenderText(utf8, style);
  }
  void QueueEvent(const engine::PointerEvent& event) { queued_.push_back(event); }
  void AdvanceClock(double seconds) { clock_ += seconds; }

 private:
  std::unique_ptr<engine::Backend> window_;
  std::vector<engine::PointerEvent> queued_;
  double clock_ = 0;
};

// The real game on one backend, started in its first scene (or `scene`) from a fresh save,
// stepped by the fixed frame time; `on_frame` sees each frame's duration in seconds.
struct GameRun {
  // A headless backend (rendering on or off) or, with `window`, the fixed-clock window.
  GameRun(bool window, bool rendering, engine::ScreenSize size, const std::string& scene = {});
  ~GameRun();
  bool ok() const { return engine != nullptr; }
  // Plays the steps of a script written as YAML text; returns the failed steps.
  int Play(const std::string& yaml);
  void Step();

  std::unique_ptr<engine::Backend> backend;
  std::unique_ptr<engine::Engine> engine;
  std::vector<double> frame_seconds;
  std::string folder;
};
