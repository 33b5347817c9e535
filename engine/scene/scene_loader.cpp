#include "engine/scene/scene_loader.h"

#include <set>

#include "engine/data/load_context.h"
#include "engine/data/yaml_data.h"
#include "engine/resources/resources.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/object_template.h"

namespace engine {

namespace {

// Templates that are being read right now: a template that includes itself is an error.
std::set<std::string>& TemplatesInProgress() {
  static std::set<std::string> in_progress;
  return in_progress;
}

}  // namespace

std::vector<std::unique_ptr<GameObject>> SceneLoader::LoadScene(const YAML::Node& root, const std::string& file) {
  LoadContext ctx(file, resources_, errors_);
  std::vector<std::unique_ptr<GameObject>> roots;
  const YAML::Node objects = root.IsMap() ? root["objects"] : YAML::Node();
  if (!objects.IsDefined() || !objects.IsSequence()) {
    ctx.Error(root, "a scene file holds {objects: [...]}");
    return {};
  }
  for (auto key : root) {
    if (key.first.Scalar() != "objects") ctx.Error(key.first, "unknown scene key '" + key.first.Scalar() + "'");
  }
  ObjectBuilder builder(ctx);
  for (auto entry : objects) {
    if (auto object = builder.Build(entry)) roots.push_back(std::move(object));
  }
  ctx.ResolveDeferred(roots);
  if (ctx.has_errors()) return {};
  return roots;
}

std::unique_ptr<GameObject> SceneLoader::LoadTemplate(const YAML::Node& root, const std::string& file) {
  if (!TemplatesInProgress().insert(file).second) {
    errors_->push_back({file, 0, 0, "", "the template includes itself"});
    return nullptr;
  }
  LoadContext ctx(file, resources_, errors_);
  ObjectBuilder builder(ctx);
  std::vector<std::unique_ptr<GameObject>> roots;
  if (auto object = builder.Build(root)) roots.push_back(std::move(object));
  ctx.ResolveDeferred(roots);
  TemplatesInProgress().erase(file);
  if (ctx.has_errors() || roots.empty()) return nullptr;
  return std::move(roots.front());
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::LoadResource(Resources& resources, const std::string& path,
                                                             std::string* error) {
  std::string message;
  if (!resources.locator().Find(path, {".yaml"}, &message)) {
    *error = message;
    return nullptr;
  }
  DataErrors errors;
  std::unique_ptr<GameObject> root;
  ReadYamlData(
      resources, path, ".yaml",
      [&](const YAML::Node& node, LoadContext& ctx) {
        root = SceneLoader(&resources, &errors).LoadTemplate(node, ctx.file());
      },
      errors);
  if (!root || !errors.empty()) {
    *error = JoinErrors("template '" + path + "' has errors:", errors);
    return nullptr;
  }
  return std::make_shared<ObjectTemplate>(std::move(root));
}

}  // namespace engine
