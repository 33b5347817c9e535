/*
 * Keeps preferences in a map in memory, fills it from the save file in the constructor and writes
 * the whole map back on Save. Load takes over the parsed values only when the whole text was
 * accepted; otherwise the map stays empty and, for a file that is unreadable or wrong, SetAside
 * moves it away. save_blocked_ ties Load, Lock and Save together: once it holds a reason, Save
 * returns false before touching the disk. The constructor does not take the lock, so a caller that
 * wants protection from a second instance calls Lock before its first Save.
 */
#include "engine/prefs/preferences.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/platform/save_storage.h"
#include "engine/prefs/atomic_file.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// "<file>.corrupt-<time>", with "-2", "-3"... when an earlier bad file took that name.
fs::path AsideName(const fs::path& file) {
  const std::string base = file.string() + ".corrupt-" + Timestamp();
  fs::path aside = base;
  std::error_code ec;
  // symlink_status looks at the name itself, so a dangling link also counts as taken. Two bad
  // files within one second get the plain name and then "-2".
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + "-" + std::to_string(n);
  return aside;
}

}  // namespace

Preferences::Preferences(fs::path file, Log& log) : file_(std::move(file)), log_(log) { Load(); }

void Preferences::Load() {
  std::error_code ec;
  fs::file_status status = fs::status(file_, ec);
  // Tested before ec, because status can set ec for a missing file too, and a first run would then
  // be logged as a read failure.
  if (status.type() == fs::file_type::not_found) return;
  if (ec) return SetAside(file_.string(), "cannot read it (" + ec.message() + ")");
  // Checked before the file is opened, since opening a pipe for reading can block until something
  // writes to it.
  if (!fs::is_regular_file(status)) {
    save_blocked_ = file_.string() + " is not a regular file";
    log_.Error(save_blocked_ + "; it is left as it is, and the game runs on defaults without saving");
    return;
  }
  std::ifstream in(file_, std::ios::binary);
  if (!in) return SetAside(file_.string(), "cannot read it (" + std::string(std::strerror(errno)) + ")");
  std::string text(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
  if (in.bad()) return SetAside(file_.string(), "cannot read it");

  PrefsParseError error;
  std::vector<PrefsParseError> warnings;
  auto values = ParsePrefs(text, &error, &warnings);
  if (!values) return SetAside(file_.string() + ":" + std::to_string(error.line), error.message);
  for (const auto& warning : warnings) {
    log_.Warning(file_.string() + ":" + std::to_string(warning.line) + ": " + warning.message);
  }
  // Assigned last, so each earlier return leaves the map empty and no half-read file is ever used.
  values_ = std::move(*values);
}

void Preferences::SetAside(const std::string& where, const std::string& problem) {
  // A symlinked save keeps its link; what it points at is set aside.
  const fs::path target = FollowLinks(file_);
  const fs::path aside = AsideName(target);
  std::error_code ec;
  // AsideName only adds a suffix, so both names share a folder and the rename stays within one
  // directory.
  fs::rename(target, aside, ec);
  std::string outcome = ec ? "it could not be moved aside (" + ec.message() + ") and the next save replaces it"
                           : "the bad file is kept as " + aside.string();
  log_.Warning(where + ": " + problem + "; starting from defaults; " + outcome);
}

// T comes from the default value, and get_if gives null for any other kind, so nothing is
// converted: after SetInt("a", 3), GetFloat("a", 0.5f) returns 0.5.
template <class T>
T Preferences::Get(const std::string& key, const T& default_value) const {
  auto it = values_.find(key);
  if (it == values_.end()) return default_value;
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : default_value;
}

void Preferences::Set(const std::string& key, PrefValue value) {
  // ParseEntry applies the same check, so a key accepted here can also be read back from the file.
  if (auto problem = CheckPrefKey(key)) {
    log_.Error("preference not set: " + *problem);
    return;
  }
  values_[key] = std::move(value);
}

int Preferences::GetInt(const std::string& key, int default_value) const { return Get(key, default_value); }

float Preferences::GetFloat(const std::string& key, float default_value) const { return Get(key, default_value); }

std::string Preferences::GetString(const std::string& key, const std::string& default_value) const {
  return Get(key, default_value);
}

void Preferences::SetInt(const std::string& key, int value) { Set(key, value); }

void Preferences::SetFloat(const std::string& key, float value) { Set(key, value); }

void Preferences::SetString(const std::string& key, const std::string& value) { Set(key, value); }

// Looks at the key alone: this can be true while a getter of another kind still returns its
// default.
bool Preferences::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void Preferences::DeleteKey(const std::string& key) { values_.erase(key); }

void Preferences::DeleteAll() { values_.clear(); }

bool Preferences::Save() {
  // Nothing is logged here, because Load or Lock already logged the reason when saving was turned
  // off.
  if (!save_blocked_.empty()) return false;
  std::string error;
  if (WriteFileAtomically(file_, FormatPrefs(values_), &error)) {
    KeepSaves();
    return true;
  }
  log_.Error("saving preferences failed: " + error);
  return false;
}

bool Preferences::Lock() {
  if (lock_fd_ >= 0) return true;
  // The lock goes beside the real file, so instances that reach one save through different links
  // compete for the same lock.
  fs::path lock_file = FollowLinks(file_);
  lock_file += ".lock";
  std::error_code ec;
  if (!lock_file.parent_path().empty()) fs::create_directories(lock_file.parent_path(), ec);
  // O_CLOEXEC keeps the descriptor out of programs started with exec; an inherited copy would hold
  // the flock after this store closes its own.
  lock_fd_ = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock_fd_ < 0) return true;  // nowhere to lock: the save itself reports why it fails
  if (::flock(lock_fd_, LOCK_EX | LOCK_NB) == 0) {
    RemoveLeftoverTemporaries();
    return true;
  }
  ::close(lock_fd_);
  // Back to -1 so that the destructor does not close the descriptor a second time.
  lock_fd_ = -1;
  if (save_blocked_.empty()) save_blocked_ = "another instance of the game uses " + file_.string();
  log_.Warning("the game is already running with the save file " + file_.string() +
               "; this one runs without saving");
  return false;
}

void Preferences::RemoveLeftoverTemporaries() {
  // Only the lock holder saves, so any temporary file here is from a game that was killed.
  const fs::path target = FollowLinks(file_);
  const std::string prefix = target.filename().string() + ".tmp-";
  std::error_code ec;
  // A bare file name has an empty parent path, which cannot be opened as a folder.
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code ignored;
    // rfind with position 0 is a starts-with test: "prefs.txt.tmp-1" matches, while "prefs.txt"
    // and "prefs.txt.lock" do not.
    if (name.rfind(prefix, 0) == 0 && it->is_regular_file(ignored)) fs::remove(it->path(), ignored);
  }
}

Preferences::~Preferences() {
  // Closing the descriptor releases the flock; the lock file itself stays on disk.
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

fs::path Preferences::DefaultFile() {
  const fs::path relative = fs::path("whiskerlock") / "prefs.txt";
  // Relative values are to be ignored, as the XDG base directory rules say.
  const char* data_home = std::getenv("XDG_DATA_HOME");
  // An empty value is not absolute either, so it falls through to HOME like an unset one.
  if (data_home && fs::path(data_home).is_absolute()) return data_home / relative;
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / relative;
  return relative;
}

}  // namespace engine
