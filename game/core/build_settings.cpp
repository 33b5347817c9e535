/*
 * Turns the text of a YAML settings file into the store id and web addresses of the game, and
 * opens an address on request. Parse is the one place where a value is accepted or refused: Load
 * feeds it the file found by the locator and logs each error as a warning, while the registered
 * data check feeds it text and leaves the errors to its caller. A refused value is not stored, so
 * later code only has to handle an empty string. Placeholder hosts are looked for in a separate
 * pass, which speaks up in release builds only.
 */
#include "game/core/build_settings.h"

#include <yaml-cpp/yaml.h>

#include <cctype>
#include <optional>
#include <vector>

#include "engine/data/data_check.h"
#include "engine/data/yaml_data.h"
#include "engine/engine.h"
#include "engine/platform/web_address.h"

namespace {

#ifdef WL_RELEASE_BUILD
constexpr bool kReleaseBuild = true;
#else
constexpr bool kReleaseBuild = false;
#endif

const std::vector<std::string> kExtensions = {".yaml"};
// The names offered as suggestions for a misspelt key; a key added to the chain in Parse belongs
// here too.
const std::vector<std::string> kKeys = {"application_id", "support", "privacy", "social"};

void AddError(engine::DataErrors* errors, const std::string& file, const YAML::Mark& mark, const std::string& field,
              const std::string& message) {
  errors->push_back(engine::LocatedError(file, mark, field, message));
}

// A store identifier is dot-separated parts of letters, digits and underscores, each
// starting with a letter, and at least two parts ("com.whiskerlock.game").
bool IsApplicationId(const std::string& id) {
  int parts = 0;
  bool part_start = true;
  for (char c : id) {
    // std::isalpha and std::isalnum are undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    const auto u = static_cast<unsigned char>(c);
    if (c == '.') {
      // Still waiting for a part to start means a leading dot or two dots in a row.
      if (part_start) return false;
      part_start = true;
      continue;
    }
    if (part_start) {
      if (!std::isalpha(u)) return false;
      ++parts;
      part_start = false;
    } else if (!std::isalnum(u) && c != '_') {
      return false;
    }
  }
  // A trailing dot or an empty id leaves part_start set; "com" alone fails with one part, and
  // "com.whiskerlock.game" passes with three.
  return !part_start && parts >= 2;
}

void CheckSettingsFile(engine::Resources& resources, const std::string& path, const std::string& file,
                       engine::DataErrors* errors) {
  std::string message;
  const std::optional<std::string> text = resources.locator().ReadText(path, kExtensions, &message);
  if (!text) {
    // Without text there is no YAML mark to take a position from, so the position is zero.
    errors->push_back({file, 0, 0, "", message});
    return;
  }
  const BuildSettings settings = BuildSettings::Parse(*text, file, errors);
  // Placeholders go to the log and not into `errors`, so they do not count as data errors.
  WarnAboutPlaceholders(settings, file, kReleaseBuild, engine::Log::Global());
}

// --check-data reads the settings file like every other data file.
[[maybe_unused]] const bool kSettingsCheckRegistered = (engine::RegisterDataCheck("Settings/", CheckSettingsFile), true);

}  // namespace

BuildSettings BuildSettings::Parse(std::string_view yaml, const std::string& file, engine::DataErrors* errors) {
  BuildSettings settings;
  const std::optional<YAML::Node> root = engine::ParseYaml(std::string(yaml), file, errors);
  // ParseYaml was given `errors` to report to, so the caller just gets empty settings.
  if (!root) return settings;
  if (!root->IsMap()) {
    AddError(errors, file, root->Mark(), "", "expected a map of application_id, support, privacy and social");
    return settings;
  }
  for (const auto& entry : *root) {
    const std::string key = entry.first.Scalar();
    const YAML::Node& value = entry.second;
    // Only picks the field; it is written after all checks have passed, so a refused value leaves
    // it untouched.
    std::string* target = key == "application_id" ? &settings.application_id_
                          : key == "support"      ? &settings.support_address_
                          : key == "privacy"      ? &settings.privacy_address_
                          : key == "social"       ? &settings.social_address_
                                                  : nullptr;
    if (!target) {
      std::string message = "unknown setting '" + key + "'";
      const std::string suggestion = engine::SuggestName(key, kKeys);
      if (!suggestion.empty()) message += "; " + suggestion;
      AddError(errors, file, entry.first.Mark(), key, message);
      continue;
    }
    if (!value.IsScalar()) {
      AddError(errors, file, value.Mark(), key, "expected text");
      continue;
    }
    const std::string& text = value.Scalar();
    if (key == "application_id") {
      if (!IsApplicationId(text)) {
        AddError(errors, file, value.Mark(), key, "'" + text + "' is not an application identifier like com.example.game");
        continue;
      }
    } else if (const std::optional<std::string> refused = engine::CheckWebAddress(text)) {
      AddError(errors, file, value.Mark(), key, *refused);
      continue;
    }
    *target = text;
  }
  return settings;
}

BuildSettings BuildSettings::Load(const engine::ResourceLocator& locator, engine::Log& log) {
  std::string error;
  // Find supplies the path that Parse puts into its messages; ReadText supplies the contents.
  const std::optional<std::filesystem::path> file = locator.Find(kPath, kExtensions, &error);
  std::optional<std::string> text;
  if (file) text = locator.ReadText(kPath, kExtensions, &error);
  // Covers both failures, since `text` also stays empty when Find found nothing; past this point
  // `file` is set.
  if (!text) {
    log.Warning("no build settings: " + error);
    return {};
  }
  engine::DataErrors errors;
  BuildSettings settings = Parse(*text, file->string(), &errors);
  for (const engine::DataError& e : errors) log.Warning(e.ToString());
  return settings;
}

BuildSettings BuildSettings::LoadCurrent() {
  engine::Engine& engine = engine::Engine::Current();
  return Load(engine.resources().locator(), engine.log());
}

std::string BuildSettings::StoreAddress() const {
  // Without this test an unset id would give a link that names no application.
  if (application_id_.empty()) return "";
  return "market://details?id=" + application_id_;
}

std::vector<std::string> BuildSettings::PlaceholderKeys() const {
  std::vector<std::string> keys;
  const std::pair<const char*, const std::string*> addresses[] = {
      {"support", &support_address_}, {"privacy", &privacy_address_}, {"social", &social_address_}};
  for (const auto& [key, address] : addresses) {
    // The host: after "//", up to the next '/', ':' or '?'.
    const size_t start = address->find("//");
    if (start == std::string::npos) continue;
    const std::string host = address->substr(start + 2, address->find_first_of("/:?#", start + 2) - start - 2);
    const std::string reserved = ".example";
    // The size test keeps the subtraction from wrapping around and demands a name before
    // ".example".
    if (host.size() > reserved.size() && host.compare(host.size() - reserved.size(), reserved.size(), reserved) == 0) {
      keys.push_back(key);
    }
  }
  return keys;
}

void WarnAboutPlaceholders(const BuildSettings& settings, const std::string& file, bool release_build,
                           engine::Log& log) {
  if (!release_build) return;
  for (const std::string& key : settings.PlaceholderKeys()) {
    log.Warning(file + ": '" + key + "' is still a placeholder address; set the real one there before a release");
  }
}

void OpenBuildSettingsAddress(const std::string& address, std::string_view what) {
  engine::Engine& engine = engine::Engine::Current();
  if (address.empty()) {
    engine.log().Warning("no " + std::string(what) + " address in " + std::string(BuildSettings::kPath));
    return;
  }
  engine.OpenWebAddress(address);
}
