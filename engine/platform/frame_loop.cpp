#include "engine/platform/frame_loop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

namespace {

void CallFrame(void* frame) {
  if (!(*static_cast<std::function<bool()>*>(frame))()) emscripten_cancel_main_loop();
}

}  // namespace

void RunFrameLoop(std::function<bool()> frame) {
  // Kept on the heap for as long as the page lives: leaving this call unwinds the stack
  // (the last argument), and the stack space is used again by the frames.
  auto* kept = new std::function<bool()>(std::move(frame));
  // 0 frames per second: at the browser's own rate (requestAnimationFrame).
  emscripten_set_main_loop_arg(CallFrame, kept, 0, 1);
}

#else

void RunFrameLoop(std::function<bool()> frame) {
  while (frame()) {
  }
}

#endif

}  // namespace engine
