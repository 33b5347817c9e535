#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The system calls a save goes through; tests put in one that fails a chosen step.
class FileCalls {
 public:
  virtual ~FileCalls() = default;
  virtual int Open(const char* path, int flags, mode_t mode);
  virtual ssize_t Write(int fd, const void* data, size_t size);
  virtual int Sync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const char* from, const char* to);
  virtual int Unlink(const char* path);
};

// The real calls.
FileCalls& SystemFileCalls();

// Replaces `file` with `content` so that a crash at any moment leaves either the old file
// or the new one: the content goes to a temporary file of its own beside it (created
// exclusively, so two instances never share one), is flushed to disk and then renamed
// over the old file. A symlinked file stays a link: its target is replaced. Only a regular
// file is ever replaced. The folder is created when missing. False and the reason in
// *error when anything fails; the old file is then untouched.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, std::string* error,
                         FileCalls& calls = SystemFileCalls());

// Where the content of `file` really lies: symlinks followed to the end (the end may not
// exist yet). The path itself when it is no link or the links go round in circles.
std::filesystem::path FollowLinks(const std::filesystem::path& file);

}  // namespace engine
