/*
 * Turns an extensionless resource path into a real file by joining it to each root and extension
 * until one exists. The path is normalized first, and the file found must still lie below a root
 * once links are resolved. ReadText builds on Find and passes its errors through. When nothing
 * matches, the message lists what was tried and adds a near name taken from the folders on disk.
 * Error codes are used for the file system queries, so an unreadable folder counts as no match.
 */
#include "engine/resources/resource_locator.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/data/data_error.h"
#include "engine/resources/resource_path.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Both paths canonical: is `file` below `root`?
bool IsUnder(const fs::path& file, const fs::path& root) {
  // Compares whole path steps, not characters, so "/data/assets2/a" is not below "/data/assets". A
  // path equal to the root also passes.
  return std::mismatch(root.begin(), root.end(), file.begin(), file.end()).first == root.end();
}

std::string Joined(const std::vector<std::string>& items, const char* separator) {
  std::string out;
  for (const auto& item : items) {
    if (!out.empty()) out += separator;
    out += item;
  }
  return out;
}

// The nearest name to the first step of `normalized` that no root holds: a misspelt folder
// or file, with the extensions the caller looks for.
std::string NearestExisting(const std::vector<fs::path>& roots, const std::string& normalized,
                            const std::vector<std::string>& extensions) {
  std::vector<std::string> names;
  std::string wanted;
  std::error_code ec;
  fs::path relative;
  // Follows the path down while at least one root has the folder. For "Items/Kye1" with an Items
  // folder present, this ends with relative "Items" and wanted "Kye1".
  for (const auto& step : fs::path(normalized)) {
    fs::path next = relative / step;
    bool exists = std::any_of(roots.begin(), roots.end(),
                              [&](const fs::path& root) { return fs::is_directory(root / next, ec); });
    if (!exists) {
      wanted = step.string();
      break;
    }
    relative = next;
  }
  // Each step exists as a folder, so there is no misspelt step to suggest a name for.
  if (wanted.empty()) return "";
  for (const auto& root : roots) {
    // A root that lacks this folder sets ec, which ends its loop at once; the next root still gets
    // its turn.
    for (auto it = fs::directory_iterator(root / relative, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
      std::string name = it->path().filename().string();
      if (it->is_directory(ec)) {
        names.push_back(name);
        continue;
      }
      for (const auto& extension : extensions) {
        // The name must be longer than the extension, so a file called just ".png" does not add an
        // empty name.
        if (name.size() > extension.size() &&
            name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
          names.push_back(name.substr(0, name.size() - extension.size()));
        }
      }
    }
  }
  // Directory order is unspecified; sorting gives SuggestName the same list each time.
  std::sort(names.begin(), names.end());
  std::string hint = SuggestName(wanted, names);
  return hint.empty() ? "" : "; " + hint;
}

}  // namespace

ResourceLocator::ResourceLocator(std::vector<fs::path> roots) : roots_(std::move(roots)) {}

bool ResourceLocator::InsideSomeRoot(const fs::path& file) const {
  std::error_code ec;
  // canonical resolves links and needs an existing file; if it fails, the file counts as outside.
  const fs::path real_file = fs::canonical(file, ec);
  if (ec) return false;
  return std::any_of(roots_.begin(), roots_.end(), [&](const fs::path& root) {
    std::error_code root_ec;
    const fs::path real_root = fs::canonical(root, root_ec);
    return !root_ec && IsUnder(real_file, real_root);
  });
}

std::optional<fs::path> ResourceLocator::Find(std::string_view path, const std::vector<std::string>& extensions,
                                              std::string* error) const {
  std::string message;
  auto normalized = NormalizeResourcePath(path, &message);
  if (!normalized) {
    if (error) *error = message;
    return std::nullopt;
  }
  for (const auto& root : roots_) {
    for (const auto& extension : extensions) {
      fs::path candidate = root / (*normalized + extension);
      std::error_code ec;
      if (!fs::is_regular_file(candidate, ec)) continue;
      // A file that leads outside ends the search, even if a later root or extension holds a good
      // one.
      if (!InsideSomeRoot(candidate)) {
        if (error)
          *error = "resource '" + *normalized + "' leads outside the asset folders (" + candidate.string() + ")";
        return std::nullopt;
      }
      return candidate;
    }
  }
  if (error) {
    std::vector<std::string> root_names;
    for (const auto& root : roots_) root_names.push_back(root.string());
    *error = "resource '" + *normalized + "' not found (looked for " + Joined(extensions, " or ") + " in " +
             (root_names.empty() ? std::string("no asset folder") : Joined(root_names, ", ")) + ")" +
             NearestExisting(roots_, *normalized, extensions);
  }
  return std::nullopt;
}

std::optional<std::string> ResourceLocator::ReadText(std::string_view path, const std::vector<std::string>& extensions,
                                                     std::string* error) const {
  auto file = Find(path, extensions, error);
  if (!file) return std::nullopt;
  // Binary mode keeps line endings and byte counts as they are on disk.
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + file->string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace engine
