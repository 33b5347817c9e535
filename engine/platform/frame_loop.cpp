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
  // 0 frames per second: at the browser's own rate (requestAnimationFrame). The last
  // argument leaves this call by unwinding, never through C++ destructors.
  emscripten_set_main_loop_arg(CallFrame, &frame, 0, 1);
}

#else

void RunFrameLoop(std::function<bool()> frame) {
  while (frame()) {
  }
}

#endif

}  // namespace engine
