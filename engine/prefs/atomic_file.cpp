/*
 * Replaces a file by writing a complete temporary copy beside it and renaming that over the old
 * one. WriteFileAtomically resolves links, prepares the folder, writes, flushes and closes the
 * copy, and only then renames it and flushes the folder. Up to the rename a failure removes the
 * copy and leaves the old file alone. The steps from creating the copy onwards go through
 * FileCalls and report failure through errno, as the system calls do.
 */
#include "engine/prefs/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

int FileCalls::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileCalls::Write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int FileCalls::Sync(int fd) { return ::fsync(fd); }
int FileCalls::Close(int fd) { return ::close(fd); }
int FileCalls::Rename(const char* from, const char* to) { return std::rename(from, to); }
int FileCalls::Unlink(const char* path) { return ::unlink(path); }

FileCalls& SystemFileCalls() {
  static FileCalls calls;
  return calls;
}

namespace {

std::string Reason(const std::string& what, int error_number) { return what + ": " + std::strerror(error_number); }

// Past a file size limit (ulimit -f) a write would kill the game with SIGXFSZ; ignored,
// the write fails with EFBIG and the save reports it like a full disk.
void IgnoreFileSizeSignal() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction current {};
    // The disposition belongs to the whole process, so it is changed only while it is still the
    // default; a handler installed elsewhere stays.
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
      ::signal(SIGXFSZ, SIG_IGN);
    }
  });
}

bool WriteAll(FileCalls& calls, int fd, std::string_view content) {
  // One write may take only part of the data: if 4 of 10 bytes are written, the loop goes on with
  // the other 6.
  while (!content.empty()) {
    ssize_t written = calls.Write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {
      // A write of zero bytes sets no errno, so one is supplied for the caller's message, and
      // returning avoids looping forever.
      errno = ENOSPC;
      return false;
    }
    content.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Makes the rename itself durable.
bool SyncFolder(FileCalls& calls, const fs::path& folder) {
  // A bare file name has an empty parent path, which stands for the current folder.
  int fd = calls.Open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  bool synced = calls.Sync(fd) == 0;
  calls.Close(fd);
  return synced;
}

// "<file>.tmp-<pid>-<random>", created exclusively: never one another save is writing.
int CreateTemporary(FileCalls& calls, const fs::path& file, fs::path* temp) {
  static std::atomic<unsigned> counter{0};
  static std::mt19937 random{std::random_device{}()};
  // Guards the shared generator, which is not thread-safe; the counter is atomic and needs no
  // lock.
  static std::mutex random_mutex;
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned salt = 0;
    {
      std::lock_guard<std::mutex> lock(random_mutex);
      salt = static_cast<unsigned>(random());
    }
    *temp = file;
    *temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(salt);
    int fd = calls.Open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // Only a name already taken is worth another try. Other errors, such as a missing permission,
    // would come back for each name, so they return at once with errno set.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

fs::path FollowLinks(const fs::path& file) {
  fs::path at = file;
  std::error_code ec;
  // The limit ends the walk when links form a circle.
  for (int hops = 0; hops < 40; ++hops) {
    if (!fs::is_symlink(fs::symlink_status(at, ec))) return at;
    fs::path target = fs::read_symlink(at, ec);
    if (ec) return at;
    // A relative target counts from the folder holding the link, not from the current one:
    // "saves/a" pointing to "b" leads to "saves/b".
    at = target.is_absolute() ? target : at.parent_path() / target;
  }
  return file;
}

bool WriteFileAtomically(const fs::path& link, std::string_view content, std::string* error, FileCalls& calls) {
  IgnoreFileSizeSignal();
  // Resolved before anything else, so the temporary file lands in the real target's folder. The
  // rename then replaces the target and not the link, and does not cross from the link's file
  // system to another.
  const fs::path file = FollowLinks(link);
  const fs::path folder = file.parent_path();
  std::error_code ec;
  if (!folder.empty()) {
    fs::create_directories(folder, ec);
    if (ec) {
      if (error) *error = "cannot create the folder " + folder.string() + ": " + ec.message();
      return false;
    }
  }
  const fs::file_status status = fs::symlink_status(file, ec);
  // A file that does not exist yet passes. A circle of links comes back from FollowLinks as the
  // original path, still a link, and stops here.
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    if (error) *error = file.string() + " is not a regular file; it is left as it is";
    return false;
  }
  fs::path temp;
  int fd = CreateTemporary(calls, file, &temp);
  if (fd < 0) {
    if (error) *error = Reason("cannot create a temporary file beside " + file.string(), errno);
    return false;
  }
  std::string failure;
  // The flush comes before the rename; otherwise a power cut could leave the new name on content
  // that never reached the disk.
  if (!WriteAll(calls, fd, content) || calls.Sync(fd) != 0) failure = Reason("cannot write " + temp.string(), errno);
  // Closes even after a failed write, so the descriptor is not leaked, and keeps the first failure
  // as the reason. A close can itself report a late write error, which also stops the rename.
  if (calls.Close(fd) != 0 && failure.empty()) failure = Reason("cannot write " + temp.string(), errno);
  if (failure.empty() && calls.Rename(temp.c_str(), file.c_str()) != 0) {
    failure = Reason("cannot rename " + temp.string() + " to " + file.string(), errno);
  }
  if (!failure.empty()) {
    calls.Unlink(temp.c_str());
    if (error) *error = failure;
    return false;
  }
  // The new file is in place; only its survival of a power cut is in doubt.
  if (!SyncFolder(calls, folder)) {
    if (error) *error = Reason("the folder " + folder.string() + " could not be flushed after the rename; a power cut may undo the save", errno);
    return false;
  }
  return true;
}

}  // namespace engine
