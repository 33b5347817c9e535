/*
 * Turns floats into short text and back, through the standard library's character conversions
 * where it has them for floating point, and through snprintf, strtof and strtod elsewhere. The C
 * library route first measures how much of the input is a number by std::from_chars' grammar and
 * converts just that part, because strtof alone would also accept leading blanks, a plus sign and
 * hex. The functions at the end forward to one route or the other, chosen at compile time by
 * WL_STD_FLOAT_CHARS.
 */
#include "engine/core/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// Floating-point std::to_chars and std::from_chars came with C++17 (feature value 201611).
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define WL_STD_FLOAT_CHARS 1
#else
#define WL_STD_FLOAT_CHARS 0
#endif

namespace engine {

namespace c_library_numbers {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// `word` must be in lower case, since only `text` is folded.
bool StartsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (Lower(text[i]) != word[i]) return false;
  }
  return true;
}

// The end of the longest start of `text` that std::from_chars reads as a number, or
// nullptr when it reads none.
const char* NumberEnd(std::string_view text) {
  // Only a minus is skipped: "+1" finds no digit further down and is rejected.
  size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
  std::string_view rest = text.substr(at);
  if (StartsWithWord(rest, "infinity")) return text.data() + at + 8;
  if (StartsWithWord(rest, "inf")) return text.data() + at + 3;
  if (StartsWithWord(rest, "nan")) {
    size_t end = at + 3;
    // A tag in brackets belongs to the number only when it is closed: "nan(ab)" is taken whole,
    // "nan(ab" ends after "nan".
    if (end < text.size() && text[end] == '(') {
      size_t close = end + 1;
      while (close < text.size() && (IsDigit(text[close]) || text[close] == '_' ||
                                     (Lower(text[close]) >= 'a' && Lower(text[close]) <= 'z'))) {
        ++close;
      }
      if (close < text.size() && text[close] == ')') end = close + 1;
    }
    return text.data() + end;
  }
  size_t digits = 0;
  while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
  }
  // One digit on either side of the point is enough: "5." and ".5" are numbers, "." and "-" are
  // not.
  if (digits == 0) return nullptr;
  if (at < text.size() && Lower(text[at]) == 'e') {
    // The exponent counts only if it has a digit: "2e+3" is taken whole, while "2e+" ends after
    // the 2.
    size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '-' || text[exponent] == '+')) ++exponent;
    if (exponent < text.size() && IsDigit(text[exponent])) {
      while (exponent < text.size() && IsDigit(text[exponent])) ++exponent;
      at = exponent;
    }
  }
  return text.data() + at;
}

template <class Number, class Convert>
std::from_chars_result Read(const char* first, const char* last, Number& value, Convert convert) {
  const char* end = NumberEnd(std::string_view(first, static_cast<size_t>(last - first)));
  if (!end) return {first, std::errc::invalid_argument};
  // The C functions need a terminated string, which the range need not be. The copy also keeps
  // them from reading further than the grammar allows: of "0x10" they see only "0".
  const std::string text(first, end);
  // A successful conversion doesn't reset errno, so an old ERANGE would otherwise be taken for
  // this call's.
  errno = 0;
  Number read = convert(text.c_str());
  // The C library flags a tiny value it keeps (subnormal) as well as one it loses.
  if (errno == ERANGE && (read == 0 || std::isinf(read))) return {end, std::errc::result_out_of_range};
  // Both error returns above leave `value` untouched, as std::from_chars does.
  value = read;
  return {end, std::errc()};
}

}  // namespace

std::string ShortestFloatText(float value) {
  char buffer[64];
  // Nine significant digits always read back as the same float; fewer often do.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    // 0.1f stops at one digit, as "0.1" reads back equal. NaN equals nothing, itself included, so
    // `value != value` ends its loop in the first round.
    if (std::strtof(buffer, nullptr) == value || value != value) break;
  }
  return buffer;
}

std::from_chars_result ReadFloat(const char* first, const char* last, float& value) {
  return Read(first, last, value, [](const char* text) { return std::strtof(text, nullptr); });
}

std::from_chars_result ReadFloat(const char* first, const char* last, double& value) {
  return Read(first, last, value, [](const char* text) { return std::strtod(text, nullptr); });
}

}  // namespace c_library_numbers

#if WL_STD_FLOAT_CHARS

std::string ShortestFloatText(float value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero; result.ptr marks the end.
  return std::string(buffer, result.ptr);
}

std::from_chars_result ReadFloat(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}

std::from_chars_result ReadFloat(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}

#else

std::string ShortestFloatText(float value) { return c_library_numbers::ShortestFloatText(value); }

std::from_chars_result ReadFloat(const char* first, const char* last, float& value) {
  return c_library_numbers::ReadFloat(first, last, value);
}

std::from_chars_result ReadFloat(const char* first, const char* last, double& value) {
  return c_library_numbers::ReadFloat(first, last, value);
}

#endif

}  // namespace engine
