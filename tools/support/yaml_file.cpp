/*
 * Loads a whole file as text for the YAML parser, and prints collected errors. Failures are
 * appended to the caller's list, so one list can gather the errors of several steps.
 */
#include "tools/support/yaml_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/data/yaml_data.h"

namespace tools {

std::optional<YAML::Node> ReadYamlFile(const std::string& file, engine::DataErrors& errors) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    // Nothing was read, so there is no position to give.
    errors.push_back({file, 0, 0, "", "cannot read the file"});
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return engine::ParseYaml(text.str(), file, &errors);
}

void PrintErrors(const engine::DataErrors& errors) {
  for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
}

}  // namespace tools
