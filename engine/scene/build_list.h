#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/data/data_error.h"

namespace engine {

class Resources;

// The build list, "Scenes/build_list": {scenes: [Home, Stage01, ...]}. Every named scene
// must exist as "Scenes/<name>". Errors go to *errors with file and line.
std::optional<std::vector<std::string>> ReadBuildList(Resources& resources, DataErrors* errors);

}  // namespace engine
