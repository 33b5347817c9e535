#pragma once

#include "engine/engine.h"
#include "engine/input/tap_targets.h"

namespace app {

// The checker and the game's hotspot reveal share one list of what a finger can tap.
using engine::TapPointOf;
using engine::TappableNow;
using engine::TapTarget;
using engine::TapTargetsNow;

}  // namespace app
