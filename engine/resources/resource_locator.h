#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Finds resource files by path without extension in a list of asset folders.
class ResourceLocator {
 public:
  // Roots are searched in order: the source assets, then the build's generated assets.
  explicit ResourceLocator(std::vector<std::filesystem::path> roots);

  // The first existing file root/<normalized path><ext>, trying each root in order and
  // within it each extension in order. nullopt and the reason in *error when the path is
  // refused, nothing is found, or the file found resolves (through a link) outside every root.
  std::optional<std::filesystem::path> Find(std::string_view path, const std::vector<std::string>& extensions,
                                            std::string* error) const;
  // The whole content of the file Find picks.
  std::optional<std::string> ReadText(std::string_view path, const std::vector<std::string>& extensions,
                                      std::string* error) const;

  const std::vector<std::filesystem::path>& roots() const { return roots_; }

 private:
  bool InsideSomeRoot(const std::filesystem::path& file) const;

  std::vector<std::filesystem::path> roots_;
};

}  // namespace engine
