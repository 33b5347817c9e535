#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input/key_event.h"
#include "engine/render/draw_list.h"
#include "engine/render/image.h"
#include "engine/render/text_style.h"

namespace engine {

class AudioDevice;

// A pointer event in screen pixels of the game's viewport (origin top-left). The mouse
// is touch 0; touch fingers are 0 and 1.
struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  int touch = 0;
  float x = 0;
  float y = 0;
};

struct ScreenSize {
  int width = 540;
  int height = 960;
};

// What a port of the game has to provide. The window backend and the headless backend
// implement it; nothing else in the engine knows which one runs.
class Backend {
 public:
  virtual ~Backend() = default;

  virtual std::string name() const = 0;
  // Appends the pointer events since the last call; returns false once the player has
  // asked to quit (closed the window).
  virtual bool PollEvents(std::vector<PointerEvent>& out) = 0;
  // Moves the key and window events gathered by the last PollEvents into `out`.
  virtual void TakeAppEvents(std::vector<AppEvent>& out) = 0;
  virtual bool fullscreen() const = 0;
  virtual void SetFullscreen(bool on) = 0;
  virtual ScreenSize screen_size() const = 0;
  virtual double NowSeconds() const = 0;  // monotonic
  virtual void Present(const DrawList& frame) = 0;
  virtual bool SaveScreenshot(const DrawList& frame, const std::string& png_path, std::string* error) = 0;
  virtual AudioDevice& audio() = 0;
  virtual bool OpenWebAddress(const std::string& address) = 0;

  virtual std::optional<Image> DecodeImage(const std::string& file, std::string* error) = 0;
  // The picture's size now and its pixels when first used (see Image::pixels).
  virtual std::optional<Image> OpenImage(const std::string& file, std::string* error) = 0;
  virtual Image RenderText(const std::string& utf8, const TextStyle& style) = 0;
};

}  // namespace engine
