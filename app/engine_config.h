#pragma once

#include <optional>

#include "app/options.h"
#include "engine/engine.h"

namespace app {

// The engine set-up the command line asks for; nullopt (logged) when the game's data
// cannot be found.
std::optional<engine::EngineConfig> MakeConfig(const Options& o);

}  // namespace app
