/*
 * Puts a line scan in front of the yaml-cpp loaders and throws before parsing when a line's first
 * visible character is a comma. Both loaders share the scan.
 */
#include "engine/data/yaml_text.h"

#include <string>

namespace engine {

namespace {

void RefuseWhatHangsTheParser(std::string_view text) {
  int line = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    size_t first = text.find_first_not_of(" \t\r", start);
    // On a blank line the search runs on into later lines, so a result at or past `end` does not
    // belong to this one. For "  ,x" the column is 2, counted from 0 as the parser does.
    if (first < end && text[first] == ',') {
      YAML::Mark at;
      at.pos = static_cast<int>(first);
      at.line = line;
      at.column = static_cast<int>(first - start);
      throw YAML::ParserException(at, "a line cannot start with ',' (put such text in quotes)");
    }
    start = end + 1;
    ++line;
  }
}

}  // namespace

YAML::Node LoadYaml(std::string_view text) {
  RefuseWhatHangsTheParser(text);
  return YAML::Load(std::string(text));
}

std::vector<YAML::Node> LoadAllYaml(std::string_view text) {
  RefuseWhatHangsTheParser(text);
  return YAML::LoadAll(std::string(text));
}

}  // namespace engine
