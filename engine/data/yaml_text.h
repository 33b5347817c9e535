#pragma once

#include <string_view>
#include <vector>

#include <yaml-cpp/yaml.h>

namespace engine {

// YAML::Load, except for text that yaml-cpp 0.7 never returns from (found by fuzzing): a
// ',' where a block node may start, as in "- a\n," or "# note\n,". Our data never starts
// a line with ',' (put such text in quotes), so any line that does is refused with a
// YAML::ParserException at its line, as a syntax error would be. LoadAllYaml reads every
// document of the text.
YAML::Node LoadYaml(std::string_view text);
std::vector<YAML::Node> LoadAllYaml(std::string_view text);

}  // namespace engine
