/*
 * Mixes in each byte by xor, then multiply; empty text gives -2128831035.
 */
#include "engine/anim/string_hash.h"

#include <cstdint>

namespace engine {

int StringToHash(std::string_view text) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

}  // namespace engine
