#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/data/data_error.h"
#include "engine/resources/resource_locator.h"

// The store identifier and web addresses that ship with the build. They live in the
// settings file "Settings/links" (YAML) so a release changes them without touching code:
//
//   application_id: com.whiskerlock.game
//   support: https://whiskerlock.example/support
//   privacy: https://whiskerlock.example/privacy
//   social: https://whiskerlock.example/social
//
// A value that is missing or refused stays empty, and opening an empty address does nothing.
class BuildSettings {
 public:
  static constexpr std::string_view kPath = "Settings/links";

  // Reads the text of a settings file. Every problem (bad YAML, unknown key, a value that
  // is not text, an address the engine would refuse) is appended to `errors` with `file`
  // and its line; the good entries are kept.
  static BuildSettings Parse(std::string_view yaml, const std::string& file, engine::DataErrors* errors);
  // Reads kPath through `locator`; a missing file and every problem is a warning in `log`.
  static BuildSettings Load(const engine::ResourceLocator& locator, engine::Log& log);
  // Load with the running engine's locator and log.
  static BuildSettings LoadCurrent();

  const std::string& application_id() const { return application_id_; }
  const std::string& support_address() const { return support_address_; }
  const std::string& privacy_address() const { return privacy_address_; }
  const std::string& social_address() const { return social_address_; }
  // "market://details?id=" and the application id; empty when there is no id.
  std::string StoreAddress() const;
  // The settings whose address is still a placeholder: its host ends in ".example", the
  // name reserved for examples, as in the file this game ships with.
  std::vector<std::string> PlaceholderKeys() const;

 private:
  std::string application_id_;
  std::string support_address_;
  std::string privacy_address_;
  std::string social_address_;
};

// Opens `address` through the running engine's safe opener; an empty address (a setting
// that is not there) is skipped with a warning naming `what`.
void OpenBuildSettingsAddress(const std::string& address, std::string_view what);

// What --check-data says of placeholders: a release build must not ship them, so there each
// is a warning naming `file` and where to set the real address; other builds say nothing.
void WarnAboutPlaceholders(const BuildSettings& settings, const std::string& file, bool release_build,
                           engine::Log& log);
