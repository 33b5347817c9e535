/*
 * Picks the asset folders through a chain of early returns. A wrong --assets ends the search with
 * an error instead of falling through to the next place, so a typing mistake cannot start the game
 * on other data. The file system is asked through the error-code overloads, so a path that cannot
 * be read counts as a no and does not throw.
 */
#include "app/data_folders.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Compares what the paths lead to and not their spelling, so a symbolic link to the folder
// matches; an empty path matches nothing.
bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}

bool IsFolder(const fs::path& folder) {
  std::error_code ec;
  return fs::is_directory(folder, ec);
}

}  // namespace

BuildTree ThisBuildTree() { return {WL_BUILD_DIR, WL_SOURCE_ASSETS, WL_GENERATED_ASSETS}; }

std::optional<std::vector<fs::path>> FindDataFolders(const std::string& assets_option, const fs::path& program_folder,
                                                     const BuildTree& build, std::string* error) {
  if (!assets_option.empty()) {
    if (IsFolder(assets_option)) return std::vector<fs::path>{assets_option};
    *error = "--assets: '" + assets_option + "' is not a folder";
    return std::nullopt;
  }
  // A program in /usr/bin gives /usr/bin/../share/whiskerlock, returned as /usr/share/whiskerlock.
  // An unknown program folder leaves this empty, as a relative path would depend on the working
  // directory.
  const fs::path installed = program_folder.empty() ? fs::path() : program_folder / ".." / "share" / "whiskerlock";
  if (!installed.empty() && IsFolder(installed)) return std::vector<fs::path>{installed.lexically_normal()};
  // A copied or installed program must never quietly run on the tree it was built in.
  if (SameFolder(program_folder, build.program_folder) && IsFolder(build.source_assets)) {
    return std::vector<fs::path>{build.source_assets, build.generated_assets};
  }
  *error = "no game data found (looked in " +
           (installed.empty() ? std::string("the program's folder") : installed.string()) + " and the build tree " +
           build.program_folder.string() + "); name the data folder with --assets DIR";
  return std::nullopt;
}

}  // namespace app
