#pragma once

#include <optional>
#include <string>

#include "app/stage_run.h"

namespace app {

// What must hold after every event of a random play: no error logged, at most ten items,
// no more pieces than the stage has, a save file that parses, no item that was used up
// back in the bar, no item twice, and the watchdog quiet. The first broken one, or none.
std::optional<std::string> BrokenInvariant(StageRun& run);

}  // namespace app
