#pragma once

#include <cstddef>
#include <string>

namespace engine {

// The longest text the game keeps from data or draws: no screen shows more, and the text
// wrapper's time grows with the length. Longer texts are cut, with a warning.
inline constexpr size_t kMaxTextBytes = 4096;

// Cuts `text` to kMaxTextBytes at a UTF-8 character boundary; true when it was cut.
inline bool CapTextLength(std::string& text) {
  if (text.size() <= kMaxTextBytes) return false;
  size_t end = kMaxTextBytes;
  // Back over continuation bytes (10xxxxxx) to the start of the character that was cut.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return true;
}

}  // namespace engine
