/*
 * Turns parsed YAML into object trees in two phases: ObjectBuilder builds the entries, then the
 * LoadContext resolves what was deferred, with all roots at hand. Errors gather in a list the
 * caller supplies, and an error found on the way discards the whole result. Reading one template
 * can start the reading of another, so a process-wide stack of file names catches cycles and
 * excessive depth.
 */
#include "engine/scene/scene_loader.h"

#include <algorithm>
#include <vector>

#include "engine/data/load_context.h"
#include "engine/data/yaml_data.h"
#include "engine/resources/resources.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/object_template.h"

namespace engine {

namespace {

// Templates within templates, deeper than any tree the game needs.
constexpr size_t kMaxTemplateDepth = 32;

// Templates that are being read right now, outermost first: a template that includes
// itself is an error, and so is a chain deeper than kMaxTemplateDepth.
std::vector<std::string>& TemplatesInProgress() {
  static std::vector<std::string> in_progress;
  return in_progress;
}

// With "a" and "b" in progress and "a" asked for again, this gives "a -> b -> a".
std::string TemplateChain(const std::string& last) {
  std::string chain;
  for (auto& file : TemplatesInProgress()) chain += file + " -> ";
  return chain + last;
}


}  // namespace

std::vector<std::unique_ptr<GameObject>> SceneLoader::LoadScene(const YAML::Node& root, const std::string& file) {
  LoadContext ctx(file, resources_, errors_);
  std::vector<std::unique_ptr<GameObject>> roots;
  // Only a map is indexed, since indexing a scalar throws. A missing key gives an undefined node
  // whose type cannot be asked for, so IsDefined has to be tested before IsSequence.
  const YAML::Node objects = root.IsMap() ? root["objects"] : YAML::Node();
  if (!objects.IsDefined() || !objects.IsSequence()) {
    ctx.Error(root, "a scene file holds {objects: [...]}");
    return {};
  }
  for (auto key : root) {
    if (key.first.Scalar() != "objects") ctx.Error(key.first, "unknown scene key '" + key.first.Scalar() + "'");
  }
  ObjectBuilder builder(ctx);
  CatchUnforeseen(ctx, [&] {
    for (auto entry : objects) {
      if (auto object = builder.Build(entry)) roots.push_back(std::move(object));
    }
    ctx.ResolveDeferred(roots);
  });
  // Tested only after everything was tried, so one load reports as many errors as it can. Trees
  // already built are freed with roots.
  if (ctx.has_errors()) return {};
  return roots;
}

std::unique_ptr<GameObject> SceneLoader::LoadTemplate(const YAML::Node& root, const std::string& file) {
  auto& in_progress = TemplatesInProgress();
  if (std::find(in_progress.begin(), in_progress.end(), file) != in_progress.end()) {
    errors_->push_back({file, 0, 0, "", "the template includes itself: " + TemplateChain(file)});
    return nullptr;
  }
  // With 32 files in progress the next nested one is refused before it is added.
  if (in_progress.size() >= kMaxTemplateDepth) {
    errors_->push_back({file, 0, 0, "",
                        "templates nest deeper than " + std::to_string(kMaxTemplateDepth) + ": " + TemplateChain(file)});
    return nullptr;
  }
  // Has to be matched by the pop below: a name left on the stack would make the next load of that
  // file look like a cycle.
  in_progress.push_back(file);
  LoadContext ctx(file, resources_, errors_);
  ObjectBuilder builder(ctx);
  std::vector<std::unique_ptr<GameObject>> roots;
  CatchUnforeseen(ctx, [&] {
    if (auto object = builder.Build(root)) roots.push_back(std::move(object));
    ctx.ResolveDeferred(roots);
  });
  in_progress.pop_back();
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
        // The loader shares the error list given to ReadYamlData, so reading and building errors
        // end up in one message. root stays null if this callback is not reached.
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
