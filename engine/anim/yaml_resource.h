#pragma once

#include <yaml-cpp/yaml.h>

#include <memory>
#include <string>

#include "engine/data/yaml_data.h"
#include "engine/resources/resources.h"

namespace engine {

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

}  // namespace engine
