/*
 * Copies SDL's locale list into strings of its own, then frees the list.
 */
#include "engine/backend/preferred_locales.h"

#include <SDL.h>

namespace engine::backend {

std::vector<std::string> PreferredLocales() {
  std::vector<std::string> out;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return out;
  // A null language ends the list; an entry's country may be null.
  for (const SDL_Locale* l = locales; l->language; ++l) {
    out.push_back(l->country ? std::string(l->language) + "_" + l->country : std::string(l->language));
  }
  SDL_free(locales);
  return out;
}

}  // namespace engine::backend
