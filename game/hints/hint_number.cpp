/*
 * Trims the text by hand and leaves digits, minus sign and range check to from_chars, which does
 * not depend on the locale.
 */
#include "game/hints/hint_number.h"

#include <charconv>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::optional<int32_t> ParseHintNumber(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  // from_chars takes a minus but no plus.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test rejects leftovers: "12a" converts to 12 but stops at the "a".
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}
