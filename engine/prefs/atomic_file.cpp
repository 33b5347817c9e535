#include "engine/prefs/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Reason(const std::string& what, int error_number) { return what + ": " + std::strerror(error_number); }

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Makes the rename itself durable; a failure here loses nothing already written.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const fs::path& file, std::string_view content, std::string* error) {
  const fs::path folder = file.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
      if (error) *error = "cannot create the folder " + folder.string() + ": " + ec.message();
      return false;
    }
  }
  fs::path temp = file;
  temp += ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error) *error = Reason("cannot create " + temp.string(), errno);
    return false;
  }
  std::string failure;
  if (!WriteAll(fd, content) || ::fsync(fd) != 0) failure = Reason("cannot write " + temp.string(), errno);
  if (::close(fd) != 0 && failure.empty()) failure = Reason("cannot write " + temp.string(), errno);
  if (failure.empty() && std::rename(temp.c_str(), file.c_str()) != 0) {
    failure = Reason("cannot rename " + temp.string() + " to " + file.string(), errno);
  }
  if (!failure.empty()) {
    ::unlink(temp.c_str());
    if (error) *error = failure;
    return false;
  }
  SyncFolder(folder);
  return true;
}

}  // namespace engine
