/*
 * Turns raw SDL events into the game's application and pointer events, and does the window
 * geometry that goes with them. The free functions keep no state, while PointerTranslator
 * remembers whether the left button is down and which finger holds which slot, so it must be fed
 * events in the order they arrive. Pointer positions are first scaled to drawable pixels and then
 * lose the viewport's origin, so the layout has to be set again when the window, drawable or
 * viewport changes.
 */
#include "engine/backend/sdl_events.h"

#include <algorithm>
#include <cmath>

namespace engine::backend {

SDL_Rect FitPortraitViewport(int output_width, int output_height) {
  // Integer cross-multiplication keeps an exact 9:16 drawable from getting bars.
  if (static_cast<long long>(output_width) * 16 <= static_cast<long long>(output_height) * 9) {
    return {0, 0, output_width, output_height};
  }
  // The height sets the size here: 1920 x 1080 gives 607.5, rounded to 608, and the area starts at
  // x = (1920 - 608) / 2 = 656.
  int width = static_cast<int>(std::lround(output_height * 9.0 / 16.0));
  return {(output_width - width) / 2, 0, width, output_height};
}

std::optional<AppEvent> TranslateAppEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: {
      if (event.key.repeat) return std::nullopt;
      const SDL_Keycode key = event.key.keysym.sym;
      if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return AppEvent::Back;
      const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
      if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) return AppEvent::ToggleFullscreen;
      return std::nullopt;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return AppEvent::FocusLost;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return AppEvent::FocusGained;
      return std::nullopt;
    case SDL_APP_WILLENTERBACKGROUND:
      return AppEvent::EnterBackground;
    case SDL_APP_DIDENTERFOREGROUND:
      return AppEvent::EnterForeground;
    default:
      return std::nullopt;
  }
}

ScreenSize FitWindowToScreen(ScreenSize want, int screen_width, int screen_height) {
  // Only ever lowered, so a window is never enlarged, and the tighter side wins: 540 x 960 on a
  // screen 720 high gets 0.75 and becomes 405 x 720.
  double scale = 1;
  if (screen_width > 0 && want.width > screen_width) scale = std::min(scale, double(screen_width) / want.width);
  if (screen_height > 0 && want.height > screen_height) scale = std::min(scale, double(screen_height) / want.height);
  if (scale >= 1) return want;
  // Rounding down keeps the result inside the screen area; the floor of 1 keeps an extreme shape
  // from losing a side altogether.
  return {std::max(1, static_cast<int>(want.width * scale)), std::max(1, static_cast<int>(want.height * scale))};
}

// With a 540 wide window on a 1080 wide drawable, x = 100 becomes 200 before the viewport's offset
// comes off. A window side of 0 falls back to a scale of 1 instead of dividing by it. Points in
// the side bars are not clamped, so they come out negative or beyond the viewport.
Vec2 PointerTranslator::FromWindow(float x, float y) const {
  float sx = layout_.window_width > 0 ? static_cast<float>(layout_.output_width) / layout_.window_width : 1;
  float sy = layout_.window_height > 0 ? static_cast<float>(layout_.output_height) / layout_.window_height : 1;
  return {x * sx - layout_.viewport.x, y * sy - layout_.viewport.y};
}

// SDL gives finger positions as fractions of the window, so the drawable's size alone scales them
// and the window size plays no part.
Vec2 PointerTranslator::FromNormalized(float x, float y) const {
  return {x * layout_.output_width - layout_.viewport.x, y * layout_.output_height - layout_.viewport.y};
}

std::optional<int> PointerTranslator::FingerSlot(SDL_FingerID finger) const {
  for (int i = 0; i < static_cast<int>(fingers_.size()); ++i) {
    if (fingers_[i] == finger) return i;
  }
  return std::nullopt;
}

// The lowest free slot wins: when the finger in slot 0 lifts, the next one down takes 0 again
// while the other keeps 1.
std::optional<int> PointerTranslator::FreeSlot() const {
  for (int i = 0; i < static_cast<int>(fingers_.size()); ++i) {
    if (!fingers_[i]) return i;
  }
  return std::nullopt;
}

void PointerTranslator::Translate(const SDL_Event& event, std::vector<PointerEvent>& out) {
  auto emit = [&out](PointerEvent::Kind kind, int touch, Vec2 at) { out.push_back({kind, touch, at.x, at.y}); };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touch screens also send mouse events; the finger events already stand for them.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // A press while already down, or a release without a press, changes nothing, so Down and Up
      // of the mouse strictly alternate.
      if (down == mouse_down_) return;
      mouse_down_ = down;
      emit(down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, 0,
           FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      return;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouse_down_) return;
      emit(PointerEvent::Kind::Move, 0,
           FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Mouse events mirrored as touches would count twice.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      std::optional<int> slot = FingerSlot(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) {
        if (slot) return;
        slot = FreeSlot();
        if (!slot) return;
        fingers_[*slot] = event.tfinger.fingerId;
        emit(PointerEvent::Kind::Down, *slot, FromNormalized(event.tfinger.x, event.tfinger.y));
        return;
      }
      // A finger that found no slot when it came down stays ignored until it lifts and comes down
      // again, even if a slot frees up meanwhile.
      if (!slot) return;
      bool up = event.type == SDL_FINGERUP;
      if (up) fingers_[*slot].reset();
      emit(up ? PointerEvent::Kind::Up : PointerEvent::Kind::Move, *slot,
           FromNormalized(event.tfinger.x, event.tfinger.y));
      return;
    }
    default:
      return;
  }
}

}  // namespace engine::backend
