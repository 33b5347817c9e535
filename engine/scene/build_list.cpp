#include "engine/scene/build_list.h"

#include "engine/data/field_traits.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_loader.h"

namespace engine {

std::optional<std::vector<std::string>> ReadBuildList(Resources& resources, DataErrors* errors) {
  std::string message;
  const std::string resource = "Scenes/build_list";
  auto file = resources.locator().Find(resource, {".yaml"}, &message);
  auto text = file ? resources.locator().ReadText(resource, {".yaml"}, &message) : std::nullopt;
  if (!text) {
    errors->push_back({resource, 0, 0, "", message});
    return std::nullopt;
  }
  SceneLoader parser(&resources, errors);
  auto root = parser.Parse(*text, file->string());
  if (!root) return std::nullopt;
  LoadContext ctx(file->string(), &resources, errors);
  const YAML::Node scenes = root->IsMap() ? (*root)["scenes"] : YAML::Node();
  if (!scenes.IsDefined() || !scenes.IsSequence() || scenes.size() == 0) {
    ctx.Error(*root, "the build list holds {scenes: [names...]} with at least one scene");
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (auto entry : scenes) {
    std::string name;
    if (!field_detail::LoadText(entry, name, ctx)) continue;
    if (!resources.locator().Find("Scenes/" + name, {".yaml"}, &message)) {
      ctx.Error(entry, "the build list names a missing scene '" + name + "'");
    }
    names.push_back(name);
  }
  if (ctx.has_errors()) return std::nullopt;
  return names;
}

}  // namespace engine
