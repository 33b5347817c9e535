#pragma once

#include <optional>
#include <string>

#include "app/options.h"
#include "engine/engine.h"

namespace app {

// The engine set-up the command line asks for; nullopt and why when the game's data is
// nowhere to be found.
std::optional<engine::EngineConfig> MakeConfig(const Options& o, std::string* error);

}  // namespace app
