/*
 * Runs the game in an SDL window: opens it, sorts its events, draws each frame and paces the loop.
 * Create builds the object and Open then acquires the window, renderer, drawer and audio in that
 * order; a failure on the way drops the half-open object, whose destructor releases what exists.
 * The layout held by pointers_ is shared: pointer events are translated with it and frames are
 * drawn into its viewport, so a size change has to pass through UpdateLayout. Screenshots take
 * another path, through a software canvas apart from the window.
 */
#include "engine/backend/sdl_backend.h"

#include "engine/backend/audio/sdl_mixer_audio_device.h"
#include "engine/backend/image_codec.h"
#include "engine/backend/text/font_rasterizer.h"
#include "engine/platform/web_address.h"

namespace engine::backend {

std::unique_ptr<SdlBackend> SdlBackend::Create(ScreenSize size, const std::string& font_setting, std::string* error,
                                               Log& log) {
  std::unique_ptr<SdlBackend> backend(new SdlBackend(font_setting, log));
  if (!backend->Open(size, error)) return nullptr;
  return backend;
}

SdlBackend::SdlBackend(const std::string& font_setting, Log& log)
    : log_(log), screenshots_(log), font_(FontRasterizer::Create(font_setting, log)) {}

SdlBackend::~SdlBackend() {
  // The drawer's textures belong to the renderer, and the renderer draws into the window, so they
  // go in that order. The checks allow for an Open that stopped early.
  audio_.reset();
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlBackend::Open(ScreenSize size, std::string* error) {
  // Finger events stand for touches; the mouse events SDL would copy from them (and the
  // touches it would copy from the mouse) would count twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  video_started_ = true;
  // Without a display SDL falls back to drivers that show nothing and spin at full speed.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy") {
    if (error) *error = "no display to open a window on (SDL video driver '" + driver + "'); use --headless";
    return false;
  }
  SDL_Rect usable{};
  // When the usable area is unknown, the requested size stands.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) size = FitWindowToScreen(size, usable.w, usable.h);
  windowed_size_ = size;
  window_ = SDL_CreateWindow("Whiskerlock", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) {
    log_.Info(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  // Reached with null only when both the accelerated and the software attempt failed.
  if (!renderer_) {
    if (error) *error = std::string("cannot make a renderer: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  renderer_name_ = info.name ? info.name : "unknown";
  log_.Info("window renderer: " + renderer_name_ +
            ((info.flags & SDL_RENDERER_ACCELERATED) ? " (accelerated)" : " (software)"));
  // Goes by what the renderer reports, not by what was asked for: the software fallback is
  // requested without vsync.
  StartPacing((info.flags & SDL_RENDERER_PRESENTVSYNC) != 0);
  drawer_ = std::make_unique<SdlDrawer>(renderer_, log_);
  audio_ = std::make_unique<SdlMixerAudioDevice>(log_);
  UpdateLayout();
  return true;
}

void SdlBackend::StartPacing([[maybe_unused]] bool vsync) {
#ifdef __EMSCRIPTEN__
  // The browser calls each frame at the display's rate, and a wait here would block the page.
  pacer_ = FramePacer(0);
#else
  SDL_DisplayMode mode{};
  // An unknown rate counts as 60. At 60 Hz the shortest interval is 0.5 / 60 s = 8.3 ms with vsync
  // and 16.7 ms without.
  int rate = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  // With vsync the guard only stops a spin when the driver does not wait.
  pacer_ = FramePacer((vsync ? 0.5 : 1.0) / rate);
  log_.Debug("frame pacing: " + std::string(vsync ? "vsync" : "no vsync") + ", at most one frame every " +
             std::to_string(pacer_.min_interval() * 1000) + " ms");
#endif
}

// Window size and output size differ on a high-DPI display, for example 540x960 coordinates over
// 1080x1920 pixels. The viewport is fitted in output pixels, and the layout keeps both sizes so
// that pointer positions can be converted.
void SdlBackend::UpdateLayout() {
  WindowLayout layout;
  SDL_GetWindowSize(window_, &layout.window_width, &layout.window_height);
  SDL_GetRendererOutputSize(renderer_, &layout.output_width, &layout.output_height);
  layout.viewport = FitPortraitViewport(layout.output_width, layout.output_height);
  pointers_.set_layout(layout);
}

// Empties SDL's queue, appending pointer events to `out` and holding app events for TakeAppEvents.
// Once a quit has been seen the result stays false, as nothing resets quit_.
bool SdlBackend::PollEvents(std::vector<PointerEvent>& out) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      quit_ = true;
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      UpdateLayout();
      // In fullscreen this would record the screen's size and lose the one to restore.
      if (!fullscreen()) SDL_GetWindowSize(window_, &windowed_size_.width, &windowed_size_.height);
    } else if (auto app_event = TranslateAppEvent(event)) {
      app_events_.push_back(*app_event);
    } else {
      pointers_.Translate(event, out);
    }
  }
  return !quit_;
}

// Appends to `out` and clears the store, so an event is handed over once.
void SdlBackend::TakeAppEvents(std::vector<AppEvent>& out) {
  out.insert(out.end(), app_events_.begin(), app_events_.end());
  app_events_.clear();
}

// SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test also holds for the mode
// SetFullscreen uses.
bool SdlBackend::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlBackend::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log_.Warning(std::string("cannot switch fullscreen: ") + SDL_GetError());
  }
  // Refreshed at once, so that screen_size() is right before the size event is polled.
  UpdateLayout();
}

ScreenSize SdlBackend::screen_size() const {
  const SDL_Rect& viewport = pointers_.layout().viewport;
  return {viewport.w, viewport.h};
}

// The counter starts at an arbitrary point: only differences between two results mean anything.
double SdlBackend::NowSeconds() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::Draw(const DrawList& frame) {
  // Blackens the whole output; the drawer fills just the viewport, so what is left forms the bars.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  drawer_->Draw(frame, pointers_.layout().viewport);
}

void SdlBackend::Present(const DrawList& frame) {
  Draw(frame);
  SDL_RenderPresent(renderer_);
  // Asked after presenting, so time already spent waiting for vsync is counted. The wait is cut to
  // whole milliseconds: 0.0083 s becomes 8.
  double wait = pacer_.Delay(NowSeconds());
  if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
}

// Reads before any present, because SDL leaves the back buffer's contents undefined after one.
Image SdlBackend::DrawAndReadBack(const DrawList& frame) {
  Draw(frame);
  const WindowLayout& layout = pointers_.layout();
  return ReadRendererPixels(renderer_, layout.output_width, layout.output_height);
}

bool SdlBackend::SaveScreenshot(const DrawList& frame, const std::string& png_path, std::string* error) {
  // Drawn in software at the frame's own size, so it matches a headless screenshot.
  return screenshots_.SavePng(frame, png_path, error);
}

// Open makes the device as one of its last steps, and Create returns a backend only when Open
// succeeded, so the pointer is set here.
AudioDevice& SdlBackend::audio() { return *audio_; }

bool SdlBackend::OpenWebAddress(const std::string& address) {
#ifdef __EMSCRIPTEN__
  // The page opens it in a new tab; only an address our own check lets through gets there.
  if (RefuseWebAddress(address, log_)) return false;
  if (SDL_OpenURL(address.c_str()) != 0) {
    log_.Warning("cannot open '" + address + "': " + SDL_GetError());
    return false;
  }
  return true;
#else
  // The engine:: is needed: the bare name would find this member, which takes no log.
  return engine::OpenWebAddress(address, log_);
#endif
}

std::optional<Image> SdlBackend::DecodeImage(const std::string& file, std::string* error) {
  return DecodeImageFile(file, error);
}

std::optional<Image> SdlBackend::OpenImage(const std::string& file, std::string* error) {
  return OpenImageFile(file, error);
}

Image SdlBackend::RenderText(const std::string& utf8, const TextStyle& style) { return font_->Render(utf8, style); }

}  // namespace engine::backend
