/*
 * Checks animation files by running each type's own FromData on them and dropping the object it
 * builds, so that only the collected errors remain. The function registered for "Anim/" picks the
 * type from the suffix and passes on the path without it.
 */
#include "engine/anim/anim_data_check.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/yaml_resource.h"
#include "engine/data/data_check.h"

namespace engine {

namespace {

// `path` is the file's resource path less ".yaml": "Anim/Demo/lamp.anim".
bool StripSuffix(std::string& path, const std::string& suffix) {
  // The length test must come first: the sizes are unsigned, so a path shorter than the suffix
  // would make the subtraction wrap.
  if (path.size() < suffix.size() || path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return false;
  }
  path.resize(path.size() - suffix.size());
  return true;
}

template <class R>
void Check(Resources& resources, const std::string& resource, DataErrors* errors) {
  ReadYamlData(
      resources, resource, R::kExtension,
      [&](const YAML::Node& root, LoadContext& ctx) { R::FromData(resource, root, ctx); }, *errors);
}

void CheckAnimationFile(Resources& resources, const std::string& path, const std::string& file, DataErrors* errors) {
  // A copy, because StripSuffix shortens its argument. It leaves the text untouched on a mismatch,
  // so the second test still sees the full path.
  std::string resource = path;
  if (StripSuffix(resource, ".anim")) {
    Check<AnimationClip>(resources, resource, errors);
  } else if (StripSuffix(resource, ".controller")) {
    Check<AnimatorController>(resources, resource, errors);
  } else {
    errors->push_back({file, 0, 0, "", "an animation file is named <name>.anim.yaml or <name>.controller.yaml"});
  }
}

}  // namespace

void RegisterAnimationDataCheck() { RegisterDataCheck("Anim/", CheckAnimationFile); }

}  // namespace engine
