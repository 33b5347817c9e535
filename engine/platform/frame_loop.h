#pragma once

#include <functional>

namespace engine {

// Calls `frame` once per shown frame until it returns false. On the desktop a plain loop
// (the backend waits for the display). In the browser the page calls each frame
// (emscripten_set_main_loop, without ASYNCIFY) and this never returns: the caller's stack
// stays as it is, so what the frames use lives on with the page.
void RunFrameLoop(std::function<bool()> frame);

}  // namespace engine
