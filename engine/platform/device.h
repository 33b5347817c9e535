#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class DeviceLanguage { Japanese, English, Chinese, ChineseSimplified, ChineseTraditional, Korean, Other };

// A language code as given on the command line: "ja", "en", "ko", "zh" (Chinese, no
// script), "zh-Hans" or "zh_CN", "zh-Hant" or "zh_TW" or "zh_HK". Case does not matter and
// '-' and '_' are alike; a region after ja, en or ko is accepted ("en_US"). Anything else: Other.
DeviceLanguage ParseLanguageCode(std::string_view code);

// The system locale: LC_ALL, then LC_MESSAGES, then LANG, then the first entry of LANGUAGE,
// as POSIX locale names ("ja_JP.UTF-8", "zh_SG" simplified, "zh_MO" or "zh_Hant_TW"
// traditional). "C", "POSIX" and no locale at all count as English. `getenv_fn` stands in
// for std::getenv so tests can give their own environment.
DeviceLanguage LanguageFromLocale(const std::function<const char*(const char*)>& getenv_fn);

// The first of `locales` (most preferred first) in a language the game knows; an empty
// text when none is. "fr_FR", "ko_KR" gives "ko_KR".
std::string FirstKnownLanguage(const std::vector<std::string>& locales);

// "ja", "en", "zh", "zh-Hans", "zh-Hant", "ko" or "other".
const char* LanguageCode(DeviceLanguage language);

// "540x960" gives {540, 960}; nullopt for anything malformed, zero or above 16384.
std::optional<std::pair<int, int>> ParseScreenSize(std::string_view text);

}  // namespace engine
