#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

// Only http://, https:// and market:// addresses with a host part and without spaces or
// control characters may be opened. nullopt when the address is fine, else why not.
std::optional<std::string> CheckWebAddress(std::string_view address);
// True, with a warning in `log`, when CheckWebAddress refuses the address.
bool RefuseWebAddress(std::string_view address, Log& log);

// Opens the address with the desktop's opener, never through a shell: the opener is
// started with posix_spawnp and gets the address as its one argument. It is not waited
// for; a detached thread waits for it so no zombie is left behind. Refused or failed to
// start: false and a warning in `log`. Tests pass their own opener.
bool OpenWebAddress(std::string_view address, Log& log, const std::string& opener = "xdg-open");

}  // namespace engine
