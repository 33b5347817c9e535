/*
 * Sweeps expired entries from the resource cache; an entry with a kept pointer cannot expire.
 */
#include "engine/resources/resources.h"

namespace engine {

void Resources::CollectUnused() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.weak.expired()) {
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
