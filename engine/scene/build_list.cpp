/*
 * Reads the scene names from the build list and checks that each one has a scene file, collecting
 * problems as it goes.
 */
#include "engine/scene/build_list.h"

#include "engine/data/field_traits.h"
#include "engine/data/yaml_data.h"
#include "engine/resources/resources.h"

namespace engine {

std::optional<std::vector<std::string>> ReadBuildList(Resources& resources, DataErrors* errors) {
  std::vector<std::string> names;
  const bool read = ReadYamlData(
      resources, "Scenes/build_list", ".yaml",
      [&](const YAML::Node& root, LoadContext& ctx) {
        const YAML::Node scenes = root.IsMap() ? root["scenes"] : YAML::Node();
        // IsDefined comes first because yaml-cpp throws when a missing key's node is asked for its
        // type.
        if (!scenes.IsDefined() || !scenes.IsSequence() || scenes.size() == 0) {
          ctx.Error(root, "the build list holds {scenes: [names...]} with at least one scene");
          return;
        }
        for (auto entry : scenes) {
          std::string name, message;
          // A bad entry is skipped and the loop goes on, so one read can report several problems.
          if (!field_detail::LoadText(entry, name, ctx)) continue;
          if (!resources.locator().Find("Scenes/" + name, {".yaml"}, &message)) {
            ctx.Error(entry, "the build list names a missing scene '" + name + "'");
          }
          // A name whose scene is missing is still added; the error above records the problem.
          names.push_back(name);
        }
      },
      *errors);
  if (!read) return std::nullopt;
  return names;
}

}  // namespace engine
