#pragma once

// The waits of the step machines: a time field counted down by the frame time that has
// passed (the scaled one, or the real one for what runs on while the game is paused).
// True once the wait has run out, that is below zero: a wait of 0 still lasts one frame.
inline bool CountDown(float& time, float elapsed) {
  time -= elapsed;
  return time < 0;
}
