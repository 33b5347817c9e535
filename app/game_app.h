#pragma once

#include "app/options.h"

namespace app {

// Runs the program the command line asks for; returns the process exit code.
int RunGame(const Options& options);

}  // namespace app
