#include "engine/platform/save_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void KeepSaves() {
#ifdef __EMSCRIPTEN__
  // Asynchronous; the page counts the writes still open (the reload test waits for them).
  EM_ASM({
    if (Module.whiskerlockSaves) Module.whiskerlockSaves.keep();
  });
#endif
}

}  // namespace engine
