#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/backend/sdl_draw.h"
#include "engine/backend/frame_pacer.h"
#include "engine/backend/sdl_events.h"
#include "engine/core/log.h"
#include "engine/platform/backend.h"

namespace engine::backend {

class FontRasterizer;
class SdlMixerAudioDevice;

// The game in a window: portrait, resizable, letterboxed to 9:16 when the window is wider.
// screen_size() is the game's viewport in drawn pixels, and pointer events arrive in it.
class SdlBackend : public Backend {
 public:
  // Opens a window of `size` (window coordinates), made smaller to fit the screen. An empty `font_setting` takes $WL_FONT,
  // else the rasterizer's default. nullptr and an error when there is no display.
  static std::unique_ptr<SdlBackend> Create(ScreenSize size, const std::string& font_setting, std::string* error,
                                            Log& log = Log::Global());
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  std::string name() const override { return "sdl"; }
  bool PollEvents(std::vector<PointerEvent>& out) override;
  void TakeAppEvents(std::vector<AppEvent>& out) override;
  bool fullscreen() const override;
  void SetFullscreen(bool on) override;
  ScreenSize screen_size() const override;
  double NowSeconds() const override;
  void Present(const DrawList& frame) override;
  bool SaveScreenshot(const DrawList& frame, const std::string& png_path, std::string* error) override;
  AudioDevice& audio() override;
  bool OpenWebAddress(const std::string& address) override;
  std::optional<Image> DecodeImage(const std::string& file, std::string* error) override;
  std::optional<Image> OpenImage(const std::string& file, std::string* error) override;
  Image RenderText(const std::string& utf8, const TextStyle& style) override;

  // Draws `frame` into the window and reads the drawn pixels back without showing them
  // (the whole drawable, bars included).
  Image DrawAndReadBack(const DrawList& frame);
  const WindowLayout& layout() const { return pointers_.layout(); }
  // The renderer SDL picked ("opengl", "software", ...).
  const std::string& renderer_name() const { return renderer_name_; }
  // The window's size when it is not fullscreen (window coordinates), to restore it next time.
  ScreenSize windowed_size() const { return windowed_size_; }
  const FramePacer& pacer() const { return pacer_; }

 private:
  SdlBackend(const std::string& font_setting, Log& log);
  bool Open(ScreenSize size, std::string* error);
  void UpdateLayout();
  void StartPacing(bool vsync);
  void Draw(const DrawList& frame);

  Log& log_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string renderer_name_;
  std::unique_ptr<SdlDrawer> drawer_;
  SoftwareCanvas screenshots_;
  PointerTranslator pointers_;
  bool video_started_ = false;
  bool quit_ = false;
  std::vector<AppEvent> app_events_;
  ScreenSize windowed_size_;
  FramePacer pacer_{0};
  std::unique_ptr<FontRasterizer> font_;
  std::unique_ptr<SdlMixerAudioDevice> audio_;
};

}  // namespace engine::backend
