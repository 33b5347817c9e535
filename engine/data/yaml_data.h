#pragma once

#include <yaml-cpp/yaml.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/data_error.h"
#include "engine/data/load_context.h"

namespace engine {

class Resources;

// A problem at a place in a YAML file (line and column from the parser's mark, 1-based).
DataError LocatedError(const std::string& file, const YAML::Mark& mark, std::string field, std::string message);

// Parses YAML text. A syntax error, or a key written twice in one mapping, is reported
// with its line and column; nullopt when the text cannot be read at all.
std::optional<YAML::Node> ParseYaml(const std::string& text, const std::string& file, DataErrors* errors);

// Runs `build`; a shape of node no reader foresaw is still an error in the file, never a crash.
template <class Build>
void CatchUnforeseen(LoadContext& ctx, Build build) {
  try {
    build();
  } catch (const YAML::Exception& e) {
    ctx.Error(e.mark, ctx.field_path(), "unexpected data: " + e.msg);
  }
}

// Reads and parses the resource "<path><extension>", then lets `build` read the document
// with a context naming the file; all problems go to `errors`. Returns whether there were none.
bool ReadYamlData(Resources& resources, const std::string& path, const std::string& extension,
                  const std::function<void(const YAML::Node&, LoadContext&)>& build, DataErrors& errors);

// The same for `text` already read from `file`.
bool BuildYamlData(Resources& resources, const std::string& text, const std::string& file,
                   const std::function<void(const YAML::Node&, LoadContext&)>& build, DataErrors& errors);

// The heading and then each error on a line of its own.
std::string JoinErrors(const std::string& heading, const DataErrors& errors);

// Reports every key of the mapping `map` that is not in `allowed`, naming `what` the
// mapping is ("a track") and the nearest allowed key.
void CheckKeys(const YAML::Node& map, const std::vector<std::string>& allowed, const std::string& what,
               LoadContext& ctx);

// Calls `load` with each entry of the list under `key` (absent or empty: none), with the
// field path naming the entry for errors.
template <class Load>
void ForEachListEntry(const YAML::Node& map, const char* key, LoadContext& ctx, Load load) {
  const YAML::Node list = map[key];
  if (!list || list.IsNull()) return;
  LoadContext::FieldScope scope(ctx, key);
  if (!list.IsSequence()) {
    ctx.Error(list, std::string("expected a list of ") + key);
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    LoadContext::FieldScope item(ctx, "[" + std::to_string(i) + "]");
    load(list[i]);
  }
}

}  // namespace engine
