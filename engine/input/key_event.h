#pragma once

namespace engine {

// What the keyboard, a phone's buttons and the window tell the game besides pointers.
enum class AppEvent {
  Back,              // Escape, or a phone's Back key: the game's back action
  ToggleFullscreen,  // F11 or Alt+Enter
  FocusLost,         // the window no longer takes the keyboard and mouse
  FocusGained,
  EnterBackground,  // a phone sent the app away
  EnterForeground,
};

}  // namespace engine
