#include "engine/backend/audio/alsa_messages.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace engine::backend {

#ifdef __EMSCRIPTEN__

void SilenceAlsaMessages() {}

#else

namespace {

// ALSA's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format,
                                  ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

bool SetDropHandler() {
  // SDL opens ALSA itself at run time, so it is looked up the same way rather than linked:
  // the handler is set on the very library SDL will use.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return false;
  auto set_handler = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  return set_handler && set_handler(DropAlsaMessage) == 0;
}

}  // namespace

void SilenceAlsaMessages() { [[maybe_unused]] static const bool silenced = SetDropHandler(); }

#endif

}  // namespace engine::backend
