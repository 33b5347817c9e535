/*
 * Turns text from outside the game, such as locale names, language codes and screen sizes, into
 * checked values. Both language routes split the name into lower-case parts first and then match
 * those parts, so they share one set of rules; the locale route adds the choice of environment
 * variable and the English fallback. Nothing here keeps state between calls.
 */
#include "engine/platform/device.h"

#include <charconv>
#include <string>
#include <vector>

namespace engine {

namespace {

constexpr int kMaxScreenSide = 16384;

// "zh_Hant_TW.UTF-8@latin" → {"zh", "hant", "tw"}: lower case, without the encoding and
// modifier, split at '-' and '_'.
std::vector<std::string> LocaleParts(std::string_view name) {
  name = name.substr(0, name.find_first_of(".@"));
  // Starts with one empty part, so front() is valid even for an empty name.
  std::vector<std::string> parts(1);
  for (char c : name) {
    if (c == '-' || c == '_') {
      parts.emplace_back();
    } else {
      parts.back() += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  return parts;
}

// The first part that decides wins, so "zh-Hans-HK" is simplified although "hk" alone would mean
// traditional. Unknown parts are passed over.
DeviceLanguage ChineseFrom(const std::vector<std::string>& parts) {
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::string& p = parts[i];
    if (p == "hans" || p == "cn" || p == "sg") return DeviceLanguage::ChineseSimplified;
    if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return DeviceLanguage::ChineseTraditional;
  }
  return DeviceLanguage::Chinese;
}

DeviceLanguage LanguageFromParts(const std::vector<std::string>& parts) {
  const std::string& language = parts.front();
  if (language == "ja") return DeviceLanguage::Japanese;
  if (language == "en") return DeviceLanguage::English;
  if (language == "ko") return DeviceLanguage::Korean;
  if (language == "zh") return ChineseFrom(parts);
  return DeviceLanguage::Other;
}

std::optional<int> ParseSide(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be digits: "540px" stops early at 'p', and a number too big for int sets
  // ec. A minus sign does parse, and the range check below turns it away.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value <= 0 || value > kMaxScreenSide) return std::nullopt;
  return value;
}

}  // namespace

DeviceLanguage ParseLanguageCode(std::string_view code) { return LanguageFromParts(LocaleParts(code)); }

DeviceLanguage LanguageFromLocale(const std::function<const char*(const char*)>& getenv_fn) {
  std::string_view name;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv_fn(variable);
    // A variable set to an empty text counts as unset, so the next one is tried.
    if (value && *value) {
      name = value;
      break;
    }
  }
  if (name.empty()) {
    const char* list = getenv_fn("LANGUAGE");
    if (list) name = std::string_view(list).substr(0, std::string_view(list).find(':'));
  }
  auto parts = LocaleParts(name);
  // "C.UTF-8" arrives here as "c" because LocaleParts has cut the encoding off.
  if (parts.front().empty() || parts.front() == "c" || parts.front() == "posix") return DeviceLanguage::English;
  return LanguageFromParts(parts);
}

std::string FirstKnownLanguage(const std::vector<std::string>& locales) {
  for (const auto& locale : locales) {
    if (ParseLanguageCode(locale) != DeviceLanguage::Other) return locale;
  }
  return {};
}

// Each code returned for a known language parses back to the same value through ParseLanguageCode.
const char* LanguageCode(DeviceLanguage language) {
  switch (language) {
    case DeviceLanguage::Japanese: return "ja";
    case DeviceLanguage::English: return "en";
    case DeviceLanguage::Chinese: return "zh";
    case DeviceLanguage::ChineseSimplified: return "zh-Hans";
    case DeviceLanguage::ChineseTraditional: return "zh-Hant";
    case DeviceLanguage::Korean: return "ko";
    case DeviceLanguage::Other: return "other";
  }
  return "other";
}

std::optional<std::pair<int, int>> ParseScreenSize(std::string_view text) {
  size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  auto width = ParseSide(text.substr(0, x));
  // Splitting at the first 'x' leaves "960x2" as the height of "540x960x2", which ParseSide
  // rejects; "540x" leaves an empty height, rejected too.
  auto height = ParseSide(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return std::make_pair(*width, *height);
}

}  // namespace engine
