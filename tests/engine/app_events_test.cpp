/*
 * Tests the pieces that sit between SDL and the main loop: turning raw events into app events,
 * fitting the window to the screen, pacing frames and pausing time. Events are built by hand and
 * clock times are passed in as numbers, so the tests need no window and do not wait.
 */
#include <gtest/gtest.h>

#include <optional>

#include <SDL.h>

#include "engine/backend/frame_pacer.h"
#include "engine/backend/sdl_events.h"
#include "engine/core/time.h"

namespace {

using engine::AppEvent;

// The event starts zeroed, so fields that are not set here have a known value.
SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event Type(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

TEST(AppEventsTest, KeysAndWindowEventsBecomeAppEvents) {
  struct Case {
    const char* name;
    SDL_Event event;
    std::optional<AppEvent> want;
  };
  // The rows that want nullopt matter as much as the others: if key repeats counted, holding
  // Escape would go back several times.
  const Case cases[] = {
      {"escape", Key(SDLK_ESCAPE), AppEvent::Back},
      {"phone back", Key(SDLK_AC_BACK), AppEvent::Back},
      {"held escape repeats nothing", Key(SDLK_ESCAPE, KMOD_NONE, 1), std::nullopt},
      {"f11", Key(SDLK_F11), AppEvent::ToggleFullscreen},
      {"alt+enter", Key(SDLK_RETURN, KMOD_LALT), AppEvent::ToggleFullscreen},
      {"right alt+keypad enter", Key(SDLK_KP_ENTER, KMOD_RALT), AppEvent::ToggleFullscreen},
      {"enter alone", Key(SDLK_RETURN), std::nullopt},
      {"a letter", Key(SDLK_a), std::nullopt},
      {"focus lost", Window(SDL_WINDOWEVENT_FOCUS_LOST), AppEvent::FocusLost},
      {"focus gained", Window(SDL_WINDOWEVENT_FOCUS_GAINED), AppEvent::FocusGained},
      {"resized", Window(SDL_WINDOWEVENT_SIZE_CHANGED), std::nullopt},
      {"to the background", Type(SDL_APP_WILLENTERBACKGROUND), AppEvent::EnterBackground},
      {"back to the front", Type(SDL_APP_DIDENTERFOREGROUND), AppEvent::EnterForeground},
      {"key up", Type(SDL_KEYUP), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::backend::TranslateAppEvent(c.event), c.want);
  }
}

TEST(AppEventsTest, WindowShrinksToTheScreenKeepingItsShape) {
  using engine::backend::FitWindowToScreen;
  struct Case {
    engine::ScreenSize want;
    int screen_width, screen_height;
    int width, height;
  };
  // The tighter side sets the scale for both. For 1080 by 1920 on a height of 1040 it is 1040 /
  // 1920, so the width becomes 585. A screen size of 0 means unknown and must not shrink the
  // window to nothing.
  const Case cases[] = {
      {{540, 960}, 1920, 1080, 540, 960},     // fits
      {{1080, 1920}, 1920, 1040, 585, 1040},  // too tall
      {{2000, 900}, 1000, 1000, 1000, 450},   // too wide
      {{540, 960}, 0, 0, 540, 960},           // no screen size known
  };
  for (const auto& c : cases) {
    auto fitted = FitWindowToScreen(c.want, c.screen_width, c.screen_height);
    EXPECT_EQ(fitted.width, c.width);
    EXPECT_EQ(fitted.height, c.height);
  }
}

TEST(AppEventsTest, FramePacerNeverLetsFramesComeFasterThanItsInterval) {
  engine::backend::FramePacer pacer(0.016);
  EXPECT_DOUBLE_EQ(pacer.Delay(1.0), 0);         // the first frame goes at once
  // The first frame went at 1.0, so the next is due at 1.016, 0.015 from now.
  EXPECT_NEAR(pacer.Delay(1.001), 0.015, 1e-9);  // a spinning loop waits
  EXPECT_DOUBLE_EQ(pacer.Delay(1.040), 0);       // a slow frame does not
  // Counts from the late frame at 1.040, not from the missed schedule: due at 1.056, so 0.006
  // remains.
  EXPECT_NEAR(pacer.Delay(1.050), 0.006, 1e-9);
}

TEST(AppEventsTest, PauseStopsTimeAndKeepsTheMenusScale) {
  engine::Time time;
  time.set_time_scale(0);  // the options menu is open
  time.set_paused(true);
  time.set_paused(false);
  // Unpausing must not bring back a scale of 1 while the menu still holds it at 0.
  EXPECT_EQ(time.time_scale(), 0);
  time.set_time_scale(1);
  time.set_paused(true);
  time.BeginFrame(0.5f);
  EXPECT_EQ(time.delta_time(), 0);
  EXPECT_EQ(time.time(), 0);
  time.set_paused(false);
  // No new frame has begun, so pausing hid the frame's delta but did not discard it.
  EXPECT_EQ(time.delta_time(), 0.5f);
}

}  // namespace
