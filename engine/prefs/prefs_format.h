#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// One preference value; a key holds exactly one kind.
using PrefValue = std::variant<int, float, std::string>;
using PrefMap = std::map<std::string, PrefValue>;

// The save file is plain text, one entry a line, keys sorted so diffs stay small:
//   # Whiskerlock save data
//   float BGMVol = 0.7
//   int Stage01 = 2
//   string Name = "text with \" and \\ escapes"
// Blank lines and lines starting with '#' are skipped.

// Why `key` cannot be stored (empty, or holds a space, control character, '=' or quote);
// nullopt when it is fine.
std::optional<std::string> CheckPrefKey(std::string_view key);

std::string FormatPrefs(const PrefMap& values);

struct PrefsParseError {
  int line = 0;
  std::string message;
};

// The entries of a whole file, or the first line that is wrong. A key given twice keeps
// the later value. Problems that cost no other entry go to *warnings: a value that is not
// finite (the key is left out), lines ending in a bare carriage return, and a file that
// does not end with a line break (it may have been cut short).
std::optional<PrefMap> ParsePrefs(std::string_view text, PrefsParseError* error,
                                  std::vector<PrefsParseError>* warnings = nullptr);

}  // namespace engine
