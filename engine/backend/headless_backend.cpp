/*
 * Plays the part of a windowed backend from state that the caller sets. Queued events come out
 * through PollEvents, frames are counted and, with rendering on, drawn to the software canvas, and
 * web addresses are written to a list. Pictures and text go through the real codec and font
 * rasterizer, so their results can be checked without a window.
 */
#include "engine/backend/headless_backend.h"

#include "engine/backend/audio/headless_audio_device.h"
#include "engine/backend/image_codec.h"
#include "engine/backend/text/font_rasterizer.h"
#include "engine/platform/web_address.h"

namespace engine::backend {

HeadlessBackend::HeadlessBackend(ScreenSize size, const std::string& font_setting, Log& log)
    : size_(size),
      log_(log),
      canvas_(log),
      font_(FontRasterizer::Create(font_setting, log)),
      audio_(std::make_unique<HeadlessAudioDevice>(log)) {}

// Defined here, where FontRasterizer and HeadlessAudioDevice are complete types; the header only
// declares them, and unique_ptr needs the full type to delete them.
HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::PollEvents(std::vector<PointerEvent>& out) {
  out.insert(out.end(), queued_.begin(), queued_.end());
  queued_.clear();
  // App events take two steps: a queued one reaches TakeAppEvents only after a PollEvents call has
  // moved it here.
  app_events_.insert(app_events_.end(), queued_app_events_.begin(), queued_app_events_.end());
  queued_app_events_.clear();
  // Nothing resets `quit_`, so after RequestQuit every later poll returns false too.
  return !quit_;
}

void HeadlessBackend::TakeAppEvents(std::vector<AppEvent>& out) {
  out.insert(out.end(), app_events_.begin(), app_events_.end());
  app_events_.clear();
}

void HeadlessBackend::Present(const DrawList& frame) {
  ++presented_frames_;
  if (rendering_) canvas_.Draw(frame);
}

bool HeadlessBackend::SaveScreenshot(const DrawList& frame, const std::string& png_path, std::string* error) {
  return canvas_.SavePng(frame, png_path, error);
}

AudioDevice& HeadlessBackend::audio() { return *audio_; }

// A headless run never starts a browser: it checks the address and remembers it.
bool HeadlessBackend::OpenWebAddress(const std::string& address) {
  // CheckWebAddress returns the reason for a refusal, so an empty result means the address is
  // accepted.
  if (auto refused = CheckWebAddress(address)) {
    log_.Warning("not opening '" + address + "': " + *refused);
    return false;
  }
  log_.Info("would open " + address);
  opened_addresses_.push_back(address);
  return true;
}

std::optional<Image> HeadlessBackend::DecodeImage(const std::string& file, std::string* error) {
  return DecodeImageFile(file, error);
}

std::optional<Image> HeadlessBackend::OpenImage(const std::string& file, std::string* error) {
  return OpenImageFile(file, error);
}

Image HeadlessBackend::RenderText(const std::string& utf8, const TextStyle& style) {
  return font_->Render(utf8, style);
}

}  // namespace engine::backend
