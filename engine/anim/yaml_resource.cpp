/*
 * Turns YAML text into calls of a caller's `build` function, gathering problems in one error list.
 * ReadYamlData locates and reads the file, then passes its text to BuildYamlData, which parses it
 * and runs `build`. Builders can use CheckKeys to report unknown keys, and JoinErrors flattens the
 * list into one message.
 */
#include "engine/anim/yaml_resource.h"

#include <algorithm>

#include "engine/data/data_error.h"
#include "engine/scene/scene_loader.h"

namespace engine {

bool ReadYamlData(Resources& resources, const std::string& path, const std::string& extension,
                  const std::function<void(const YAML::Node&, LoadContext&)>& build, DataErrors& errors) {
  std::string message;
  auto file = resources.locator().Find(path, {extension}, &message);
  auto text = file ? resources.locator().ReadText(path, {extension}, &message) : std::nullopt;
  if (!text) {
    // A file that was found but could not be read is reported under its real location, a missing
    // one under path plus extension.
    errors.push_back({file ? file->string() : path + extension, 0, 0, "", message});
    return false;
  }
  return BuildYamlData(resources, *text, file->string(), build, errors);
}

bool BuildYamlData(Resources& resources, const std::string& text, const std::string& file,
                   const std::function<void(const YAML::Node&, LoadContext&)>& build, DataErrors& errors) {
  // The caller's list may already hold errors, so success means that none were added here: 2
  // before and 2 after returns true.
  const size_t errors_before = errors.size();
  SceneLoader yaml(&resources, &errors);
  if (auto root = yaml.Parse(text, file)) {
    LoadContext ctx(file, &resources, &errors);
    // A shape of node no reader foresaw is still an error in this file, never a crash.
    try {
      build(*root, ctx);
    } catch (const YAML::Exception& e) {
      ctx.Error(e.mark, ctx.field_path(), "unexpected data: " + e.msg);
    }
  }
  return errors.size() == errors_before;
}

std::string JoinErrors(const std::string& heading, const DataErrors& errors) {
  std::string joined = heading;
  for (auto& e : errors) joined += "\n  " + e.ToString();
  return joined;
}

void CheckKeys(const YAML::Node& map, const std::vector<std::string>& allowed, const std::string& what,
               LoadContext& ctx) {
  for (auto entry : map) {
    const std::string key = entry.first.Scalar();
    if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
    std::string names;
    // Allowed keys name and clip are listed as "name, clip"; checking goes on, so each unknown key
    // gets its own error.
    for (auto& name : allowed) names += (names.empty() ? "" : ", ") + name;
    std::string hint = SuggestName(key, allowed);
    ctx.Error(entry.first,
              "unknown key '" + key + "' of " + what + " (" + names + ")" + (hint.empty() ? "" : "; " + hint));
  }
}

}  // namespace engine
