#pragma once

#include <charconv>
#include <string>

namespace engine {

// Floating-point numbers to and from text in one form on every standard library: the
// shortest text that reads back as the same float, and std::from_chars' grammar (an
// optional minus, no plus, no blanks, no hex; "inf" and "nan" too), whatever the C locale.
// libstdc++ has std::to_chars and std::from_chars for floats; the libc++ of the web build
// does not, so there the C library does the work (in the web build's "C" locale).
std::string ShortestFloatText(float value);
std::from_chars_result ReadFloat(const char* first, const char* last, float& value);
std::from_chars_result ReadFloat(const char* first, const char* last, double& value);

// The C library's forms, built everywhere so that they are tested against the standard
// library's on the desktop too.
namespace c_library_numbers {
std::string ShortestFloatText(float value);
std::from_chars_result ReadFloat(const char* first, const char* last, float& value);
std::from_chars_result ReadFloat(const char* first, const char* last, double& value);
}  // namespace c_library_numbers

}  // namespace engine
