#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Where a build of the game keeps its data: the source assets and the generated ones,
// and the folder the build puts the program in.
struct BuildTree {
  std::filesystem::path program_folder;
  std::filesystem::path source_assets;
  std::filesystem::path generated_assets;
};

// This build's tree, as configured.
BuildTree ThisBuildTree();

// The asset folders to search, first found wins:
// 1. `assets_option` (--assets DIR), one folder holding everything;
// 2. <program folder>/../share/whiskerlock, an installed copy;
// 3. the build tree's source and generated assets, when the program runs from there.
// nullopt and the places looked in, in *error, when none applies.
std::optional<std::vector<std::filesystem::path>> FindDataFolders(const std::string& assets_option,
                                                                  const std::filesystem::path& program_folder,
                                                                  const BuildTree& build, std::string* error);

}  // namespace app
