#pragma once

#include <string>
#include <vector>

#include "app/script.h"

namespace app {

// A step as a script line ("- tap: [120, 480]"), so that a recorded play can be read back.
std::string FormatStep(const ScriptStep& step);
std::string FormatScript(const std::vector<ScriptStep>& steps);

}  // namespace app
