#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

// A folder of its own for one test, removed again at the end.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp makes a new, empty folder: a name from the pid could be one a killed test of
    // an earlier run left behind, files and all.
    std::string name = (std::filesystem::temp_directory_path() / "wl-test-XXXXXX").string();
    if (!::mkdtemp(name.data()))
      throw std::filesystem::filesystem_error("mkdtemp", name, std::error_code(errno, std::generic_category()));
    path_ = name;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // A file's place in the folder (nothing is written).
  std::string Path(const std::string& name) const { return (path_ / name).string(); }

  // Writes `content` to a file in the folder and returns its path.
  std::string Write(const std::string& name, const std::string& content) const {
    const std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file.string();
  }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
