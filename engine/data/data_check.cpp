/*
 * Walks the first asset root and runs the matching check on each data file, gathering the errors
 * in one list. CheckAllData turns a file into its resource path and FindCheck picks the check by
 * path prefix and extension, asking the registered checks before the built-in ones for scenes and
 * prefabs. The built-in ones load the file through a SceneLoader that reports into the same list.
 * A check has to be registered before CheckAllData runs to take part.
 */
#include "engine/data/data_check.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/data/yaml_data.h"
#include "engine/resources/resources.h"
#include "engine/scene/build_list.h"
#include "engine/scene/object_template.h"
#include "engine/scene/scene_loader.h"

namespace engine {

namespace {

// By folder and file extension.
std::map<std::pair<std::string, std::string>, DataCheck>& Checks() {
  static std::map<std::pair<std::string, std::string>, DataCheck> checks;
  return checks;
}

// Reads and parses one data file, then hands the tree to `load`.
template <class Load>
void CheckYamlFile(Resources& resources, const std::string& path, DataErrors* errors, Load load) {
  ReadYamlData(
      resources, path, ".yaml",
      [&](const YAML::Node& node, LoadContext& ctx) {
        // A new loader for each file, so no loader state carries over from one to the next.
        SceneLoader loader(&resources, errors);
        load(loader, node, ctx.file());
      },
      *errors);
}

void CheckScene(Resources& resources, const std::string& path, const std::string&, DataErrors* errors) {
  // The build list shares the scenes' folder but is not a scene, so it goes to its own reader.
  if (path == "Scenes/build_list") {
    ReadBuildList(resources, errors);
    return;
  }
  CheckYamlFile(resources, path, errors, [](SceneLoader& loader, const YAML::Node& node, const std::string& file) {
    loader.LoadScene(node, file);
  });
}

void CheckTemplate(Resources& resources, const std::string& path, const std::string&, DataErrors* errors) {
  CheckYamlFile(resources, path, errors, [](SceneLoader& loader, const YAML::Node& node, const std::string& file) {
    loader.LoadTemplate(node, file);
  });
}

const DataCheck* FindCheck(const std::string& path, const std::string& extension) {
  for (auto& [where, check] : Checks()) {
    // Position 0 makes this a prefix test. The map is sorted, so of two matching folders such as
    // "Anim/" and "Anim/Ui/" the shorter one is met first.
    if (where.second == extension && path.rfind(where.first, 0) == 0) return &check;
  }
  if (extension != ".yaml") return nullptr;
  if (path.rfind("Scenes/", 0) == 0) {
    // Static because the caller gets a pointer to it, which must outlive this call.
    static const DataCheck scene = CheckScene;
    return &scene;
  }
  if (path.rfind("Prefabs/", 0) == 0) {
    static const DataCheck templ = CheckTemplate;
    return &templ;
  }
  return nullptr;
}

}  // namespace

void RegisterDataCheck(const std::string& folder, DataCheck check, const std::string& extension) {
  // Registering the same folder and extension again replaces the earlier check.
  Checks()[{folder, extension}] = std::move(check);
}

DataErrors CheckAllData(Resources& resources, int* files_checked) {
  DataErrors errors;
  *files_checked = 0;
  if (resources.locator().roots().empty()) return errors;
  const std::filesystem::path root = resources.locator().roots().front();
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // Opening and advancing report failure in `ec`; the walk then stops, and the files found so far
  // are still checked.
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file()) files.push_back(it->path());
  }
  // Directory order is unspecified; sorting keeps the errors in the same order from run to run.
  std::sort(files.begin(), files.end());
  for (auto& file : files) {
    // "Scenes/a.yaml" below the root becomes "Scenes/a", with forward slashes on every platform.
    std::string path = std::filesystem::relative(file, root).replace_extension().generic_string();
    const DataCheck* check = FindCheck(path, file.extension().string());
    if (!check) continue;
    ++*files_checked;
    (*check)(resources, path, file.string(), &errors);
  }
  return errors;
}

}  // namespace engine
