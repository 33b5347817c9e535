// The save file parser. What it accepts must come back the same through the writer.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/prefs/prefs_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::PrefsParseError error;
  std::vector<engine::PrefsParseError> warnings;
  auto values = engine::ParsePrefs(text, &error, &warnings);
  // Rejected text is a normal result; the checks below bind only accepted input.
  if (!values) return 0;
  for (const auto& [key, value] : *values) {
    // A NaN would also never equal itself in the comparison below.
    if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f)) __builtin_trap();
  }
  std::vector<engine::PrefsParseError> rewritten_warnings;
  auto again = engine::ParsePrefs(engine::FormatPrefs(*values), &error, &rewritten_warnings);
  // The first parse may warn, but the rewritten text must parse to equal values without a single
  // warning.
  if (!again || *again != *values || !rewritten_warnings.empty()) __builtin_trap();
  return 0;
}
