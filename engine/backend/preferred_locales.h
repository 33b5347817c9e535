#pragma once

#include <string>
#include <vector>

namespace engine::backend {

// The languages the player prefers, most wanted first, as SDL reads them from the system
// (LANGUAGE and the locale variables, the browser, the phone's settings): "ja_JP", "en", ...
// Empty when the system tells nothing.
std::vector<std::string> PreferredLocales();

}  // namespace engine::backend
