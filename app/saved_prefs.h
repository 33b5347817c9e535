#pragma once

#include <optional>
#include <string>
#include <variant>

#include "engine/prefs/prefs_format.h"

namespace app {

// A value a script or a step file expects in the save file.
using ExpectedPref = std::variant<std::monostate, long long, double, std::string>;

// What the save file holds, read without the store, so a broken file is reported, not
// moved aside.
std::optional<engine::PrefMap> ReadSavedPrefs(const std::string& file, engine::PrefsParseError* error);

// Same kind and value (floats within 1e-4).
bool PrefMatches(const engine::PrefValue& have, const ExpectedPref& want);

}  // namespace app
