#pragma once

#include <optional>
#include <string>

#include <yaml-cpp/yaml.h>

#include "engine/data/data_error.h"

namespace tools {

// Reads and parses a YAML file; a missing file or a syntax error goes to `errors` with
// the file, line and column.
std::optional<YAML::Node> ReadYamlFile(const std::string& file, engine::DataErrors& errors);

// Each error on a line of its own on stderr, as compilers print theirs.
void PrintErrors(const engine::DataErrors& errors);

}  // namespace tools
