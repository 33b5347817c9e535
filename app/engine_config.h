#pragma once

#include "app/options.h"
#include "engine/engine.h"

namespace app {

// The engine set-up the command line asks for.
engine::EngineConfig MakeConfig(const Options& o);

}  // namespace app
