#pragma once

#include <string_view>

namespace engine {

// A stable 32-bit hash of a text (FNV-1a), the same in every run and on every machine:
// animators name parameters and states by it.
int StringToHash(std::string_view text);

}  // namespace engine
