#pragma once

#include <yaml-cpp/yaml.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/data_error.h"
#include "engine/data/load_context.h"
#include "engine/resources/resources.h"

namespace engine {

// Reads and parses "<path><extension>", then lets `build` read the document; all problems
// go to `errors`. Returns whether there were none.
bool ReadYamlData(Resources& resources, const std::string& path, const std::string& extension,
                  const std::function<void(const YAML::Node&, LoadContext&)>& build, DataErrors& errors);

// The same for `text` already read from `file`.
bool BuildYamlData(Resources& resources, const std::string& text, const std::string& file,
                   const std::function<void(const YAML::Node&, LoadContext&)>& build, DataErrors& errors);

// The heading and then each error on a line of its own.
std::string JoinErrors(const std::string& heading, const DataErrors& errors);

// A resource read from a YAML data file: R::FromData builds it from the document and
// reports its problems through the context (file, line, column, field).
template <class R>
std::shared_ptr<R> LoadYamlResource(Resources& resources, const std::string& path, const std::string& extension,
                                    std::string* error) {
  std::string missing;
  if (!resources.locator().Find(path, {extension}, &missing)) {
    if (error) *error = missing;
    return nullptr;
  }
  std::shared_ptr<R> built;
  DataErrors errors;
  if (ReadYamlData(
          resources, path, extension,
          [&](const YAML::Node& root, LoadContext& ctx) { built = R::FromData(path, root, ctx); }, errors)) {
    return built;
  }
  if (error) *error = JoinErrors(std::string(R::kResourceKind) + " '" + path + "' has errors:", errors);
  return nullptr;
}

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
