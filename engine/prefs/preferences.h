#pragma once

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs_format.h"

namespace engine {

// Whole numbers, numbers and texts by key, kept in memory and written to one file only
// when Save is called.
class Preferences {
 public:
  // Reads `file` at once. A missing file gives an empty store. An unreadable or corrupt
  // one gives an empty store too, one warning naming the file (and line), and is moved
  // aside to "<file>.corrupt-<YYYYmmdd-HHMMSS>" so the next save cannot destroy it.
  // Something that is not a regular file (a folder, a device, a pipe) is never touched:
  // an error, and this store never saves. A symlink is followed.
  Preferences(std::filesystem::path file, Log& log);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // Takes an advisory lock on "<file>.lock" beside the save for as long as this store
  // lives. When another instance of the game holds it, this one warns and never saves,
  // so two instances cannot overwrite each other's progress. False then.
  bool Lock();
  bool saving() const { return save_blocked_.empty(); }

  // A key holding another kind counts as missing: the default comes back.
  int GetInt(const std::string& key, int default_value) const;
  float GetFloat(const std::string& key, float default_value) const;
  std::string GetString(const std::string& key, const std::string& default_value) const;
  // Replaces whatever the key held, of any kind. A key that cannot be stored is refused
  // with an error in the log.
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes everything, replacing the file atomically. False (and an error in the log) when
  // that fails; the old file then stays as it was.
  bool Save();

  const std::filesystem::path& file() const { return file_; }

  // $XDG_DATA_HOME/whiskerlock/prefs.txt, else $HOME/.local/share/whiskerlock/prefs.txt,
  // else whiskerlock/prefs.txt in the working folder.
  static std::filesystem::path DefaultFile();

 private:
  void Load();
  // Temporary files of saves cut short by a kill.
  void RemoveLeftoverTemporaries();
  // Logs why the file was not used and moves it out of the way.
  void SetAside(const std::string& where, const std::string& problem);
  template <class T>
  T Get(const std::string& key, const T& default_value) const;
  void Set(const std::string& key, PrefValue value);

  std::filesystem::path file_;
  Log& log_;
  PrefMap values_;
  std::string save_blocked_;  // why saves are turned off; empty when they are not
  int lock_fd_ = -1;
};

}  // namespace engine
