#pragma once

#include "app/options.h"

namespace app {

// --monkey SEED --events N --then-solve STEPS: N seeded random events from the stage's
// starting save, the invariants checked after each, then the rest solved in the file's
// order. On a fault it shrinks the events to the shortest list it finds that still fails,
// writes that play as a script that reproduces it and returns 1.
int RunMonkey(const Options& options);

}  // namespace app
