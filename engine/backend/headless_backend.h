#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl_draw.h"
#include "engine/core/log.h"
#include "engine/platform/backend.h"

namespace engine::backend {

class FontRasterizer;
class HeadlessAudioDevice;

// A backend without a window: scripted runs, tests and data checks. Its clock moves only
// when told to, its pointer events are the ones queued, and frames are drawn in software
// only when rendering is switched on (screenshots are drawn either way).
class HeadlessBackend : public Backend {
 public:
  // An empty `font_setting` takes $WL_FONT, else the rasterizer's default.
  explicit HeadlessBackend(ScreenSize size = {}, const std::string& font_setting = {}, Log& log = Log::Global());
  ~HeadlessBackend() override;

  std::string name() const override { return "headless"; }
  bool PollEvents(std::vector<PointerEvent>& out) override;
  void TakeAppEvents(std::vector<AppEvent>& out) override;
  bool fullscreen() const override { return fullscreen_; }
  void SetFullscreen(bool on) override { fullscreen_ = on; }
  ScreenSize screen_size() const override { return size_; }
  double NowSeconds() const override { return clock_; }
  void Present(const DrawList& frame) override;
  bool SaveScreenshot(const DrawList& frame, const std::string& png_path, std::string* error) override;
  AudioDevice& audio() override;
  bool OpenWebAddress(const std::string& address) override;
  std::optional<Image> DecodeImage(const std::string& file, std::string* error) override;
  std::optional<Image> OpenImage(const std::string& file, std::string* error) override;
  Image RenderText(const std::string& utf8, const TextStyle& style) override;

  // Handed out by the next PollEvents.
  void QueueEvent(const PointerEvent& event) { queued_.push_back(event); }
  void QueueAppEvent(AppEvent event) { queued_app_events_.push_back(event); }
  void AdvanceClock(double seconds) { clock_ += seconds; }
  // The next PollEvents reports that the player asked to quit.
  void RequestQuit() { quit_ = true; }

  // The web addresses the game asked to open (a headless run opens none).
  const std::vector<std::string>& opened_addresses() const { return opened_addresses_; }

  // With rendering on, every presented frame is drawn in software.
  void set_rendering(bool on) { rendering_ = on; }
  bool rendering() const { return rendering_; }
  int presented_frames() const { return presented_frames_; }
  // The pixels of the last frame presented with rendering on.
  Image LastFrame() const { return canvas_.ReadPixels(); }
  // Draws `frame` in software, as a screenshot would show it.
  Image RenderToImage(const DrawList& frame) { return canvas_.Render(frame); }

 private:
  ScreenSize size_;
  Log& log_;
  double clock_ = 0;
  std::vector<PointerEvent> queued_;
  std::vector<AppEvent> queued_app_events_;
  std::vector<AppEvent> app_events_;
  bool fullscreen_ = false;
  std::vector<std::string> opened_addresses_;
  bool quit_ = false;
  bool rendering_ = false;
  int presented_frames_ = 0;
  SoftwareCanvas canvas_;
  std::unique_ptr<FontRasterizer> font_;
  std::unique_ptr<HeadlessAudioDevice> audio_;
};

}  // namespace engine::backend
