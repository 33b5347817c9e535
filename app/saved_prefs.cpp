/*
 * Parses the save file's text straight from disk and compares a parsed value with an expected one,
 * first by stored type, then by value.
 */
#include "app/saved_prefs.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace app {

std::optional<engine::PrefMap> ReadSavedPrefs(const std::string& file, engine::PrefsParseError* error) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return engine::ParsePrefs(text.str(), error);
}

bool PrefMatches(const engine::PrefValue& have, const ExpectedPref& want) {
  if (auto* w = std::get_if<long long>(&want)) {
    auto* v = std::get_if<int>(&have);
    // The int is widened to long long, so a large expected number is not cut down first.
    return v && *v == *w;
  }
  if (auto* w = std::get_if<double>(&want)) {
    auto* v = std::get_if<float>(&have);
    return v && std::fabs(*v - *w) < 1e-4;
  }
  if (auto* w = std::get_if<std::string>(&want)) {
    auto* v = std::get_if<std::string>(&have);
    return v && *v == *w;
  }
  // An expectation left at std::monostate matches nothing.
  return false;
}

}  // namespace app
