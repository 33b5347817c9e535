/*
 * Copies SDL's base path into a filesystem path, then frees the string SDL allocated.
 */
#include "engine/backend/base_path.h"

#include <SDL.h>

namespace engine::backend {

std::filesystem::path ExecutableFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::filesystem::path folder(base);
  SDL_free(base);
  return folder;
}

}  // namespace engine::backend
