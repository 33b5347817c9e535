#pragma once

#include <array>
#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/core/math.h"
#include "engine/platform/backend.h"

namespace engine::backend {

// The game's area in a drawable of `output_width` x `output_height` pixels: a window wider
// than 9:16 gets a centred 9:16 area with bars at the sides; a narrower or taller one is
// used whole.
SDL_Rect FitPortraitViewport(int output_width, int output_height);

// How event coordinates relate to the drawn pixels. Mouse events come in window
// coordinates, which differ from the renderer's pixels on high-DPI screens.
struct WindowLayout {
  int window_width = 540;
  int window_height = 960;
  int output_width = 540;
  int output_height = 960;
  SDL_Rect viewport{0, 0, 540, 960};
};

// The key or window event `event` stands for, if any: Escape and the phone's Back key are
// Back, F11 and Alt+Enter toggle fullscreen (held keys do not repeat), focus and the app
// going to and from the background.
std::optional<AppEvent> TranslateAppEvent(const SDL_Event& event);

// `want` made to fit a screen area of `screen_width` x `screen_height` (the usable
// bounds of the display), keeping its shape; sides of 0 or less count as no limit.
ScreenSize FitWindowToScreen(ScreenSize want, int screen_width, int screen_height);

// Turns SDL mouse and finger events into the game's pointer events, in viewport pixels.
// The mouse is touch 0 (its moves count only while the left button is held); fingers take
// touch 0 and 1 in the order they come down, further fingers are ignored.
class PointerTranslator {
 public:
  void set_layout(const WindowLayout& layout) { layout_ = layout; }
  const WindowLayout& layout() const { return layout_; }

  // Appends the pointer event `event` stands for, if any.
  void Translate(const SDL_Event& event, std::vector<PointerEvent>& out);

 private:
  Vec2 FromWindow(float x, float y) const;
  Vec2 FromNormalized(float x, float y) const;
  std::optional<int> FingerSlot(SDL_FingerID finger) const;
  std::optional<int> FreeSlot() const;

  WindowLayout layout_;
  bool mouse_down_ = false;
  std::array<std::optional<SDL_FingerID>, 2> fingers_;
};

}  // namespace engine::backend
