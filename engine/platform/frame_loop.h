#pragma once

#include <functional>

namespace engine {

// Calls `frame` once per shown frame until it returns false. On the desktop a plain loop
// (the backend waits for the display). In the browser the page calls each frame
// (emscripten_set_main_loop, without ASYNCIFY) and this never returns, and the caller's
// stack is given up: what the frames use must be owned by `frame`, not by the caller.
void RunFrameLoop(std::function<bool()> frame);

}  // namespace engine
