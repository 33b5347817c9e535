/*
 * Holds three parsers to tables of input and expected result: language codes, locale environment
 * variables and screen sizes. The loop of each table names its row with SCOPED_TRACE and uses a
 * non-fatal EXPECT, so one bad row does not hide the rest. Language codes are checked in both
 * directions, as the text LanguageCode writes has to read back through ParseLanguageCode. The
 * locale test hands in its own lookup function, so its result does not depend on the environment
 * of the machine.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/platform/device.h"

using engine::DeviceLanguage;

namespace {

// Case is ignored and '_' works like '-'. For Chinese the second part picks the script: Hans or CN
// gives simplified, Hant, TW or HK traditional, and a bare "zh" stays undecided. The language part
// must match whole, so "jap" is Other. "C" is Other here, though LanguageFromLocale turns the same
// text into English.
TEST(DeviceTest, LanguageCodes) {
  const std::pair<const char*, DeviceLanguage> cases[] = {
      {"ja", DeviceLanguage::Japanese},
      {"JA", DeviceLanguage::Japanese},
      {"en", DeviceLanguage::English},
      {"en_US", DeviceLanguage::English},
      {"ko", DeviceLanguage::Korean},
      {"ko-KR", DeviceLanguage::Korean},
      {"zh", DeviceLanguage::Chinese},
      {"zh-Hans", DeviceLanguage::ChineseSimplified},
      {"zh_hans", DeviceLanguage::ChineseSimplified},
      {"zh_CN", DeviceLanguage::ChineseSimplified},
      {"ZH-cn", DeviceLanguage::ChineseSimplified},
      {"zh-Hant", DeviceLanguage::ChineseTraditional},
      {"zh_TW", DeviceLanguage::ChineseTraditional},
      {"zh-hk", DeviceLanguage::ChineseTraditional},
      {"fr", DeviceLanguage::Other},
      {"jap", DeviceLanguage::Other},
      {"", DeviceLanguage::Other},
      {"C", DeviceLanguage::Other},
  };
  for (const auto& [code, want] : cases) {
    SCOPED_TRACE(code);
    EXPECT_EQ(engine::ParseLanguageCode(code), want);
  }
}

// Other takes part too: its code has to be one the parser does not recognise. The list is written
// by hand, so a new language is covered only once it is added here.
TEST(DeviceTest, EveryLanguageCodeReadsBack) {
  for (auto language : {DeviceLanguage::Japanese, DeviceLanguage::English, DeviceLanguage::Chinese,
                        DeviceLanguage::ChineseSimplified, DeviceLanguage::ChineseTraditional, DeviceLanguage::Korean,
                        DeviceLanguage::Other}) {
    EXPECT_EQ(engine::ParseLanguageCode(engine::LanguageCode(language)), language) << engine::LanguageCode(language);
  }
}

struct LocaleCase {
  const char* name;
  // A variable left out of the map is unset; one mapped to "" is set but empty. The lookup reports
  // the two differently, and both must be passed over.
  std::map<std::string, std::string> environment;
  DeviceLanguage want;
};

// The first non-empty one of LC_ALL, LC_MESSAGES, LANG and LANGUAGE decides, even when it says
// only "C": LANG=C with LANGUAGE=ja gives English. This differs from gettext, which lets LANGUAGE
// go first. Encoding and modifier do not count, so "en_GB.UTF-8@euro" is read as "en_GB".
TEST(DeviceTest, LanguageFromLocale) {
  const LocaleCase cases[] = {
      {"nothing set", {}, DeviceLanguage::English},
      {"japanese", {{"LANG", "ja_JP.UTF-8"}}, DeviceLanguage::Japanese},
      {"korean", {{"LANG", "ko_KR.UTF-8"}}, DeviceLanguage::Korean},
      {"china", {{"LANG", "zh_CN.UTF-8"}}, DeviceLanguage::ChineseSimplified},
      {"singapore", {{"LANG", "zh_SG"}}, DeviceLanguage::ChineseSimplified},
      {"taiwan", {{"LANG", "zh_TW"}}, DeviceLanguage::ChineseTraditional},
      {"hong kong", {{"LANG", "zh_HK.Big5-HKSCS"}}, DeviceLanguage::ChineseTraditional},
      {"macau", {{"LANG", "zh_MO"}}, DeviceLanguage::ChineseTraditional},
      {"script and region", {{"LANG", "zh_Hant_TW.UTF-8"}}, DeviceLanguage::ChineseTraditional},
      {"chinese without region", {{"LANG", "zh"}}, DeviceLanguage::Chinese},
      {"modifier", {{"LANG", "en_GB.UTF-8@euro"}}, DeviceLanguage::English},
      {"C", {{"LANG", "C"}}, DeviceLanguage::English},
      {"C.UTF-8", {{"LANG", "C.UTF-8"}}, DeviceLanguage::English},
      {"POSIX", {{"LANG", "POSIX"}}, DeviceLanguage::English},
      {"french", {{"LANG", "fr_FR.UTF-8"}}, DeviceLanguage::Other},
      {"LC_ALL first", {{"LC_ALL", "ko_KR"}, {"LC_MESSAGES", "ja_JP"}, {"LANG", "zh_CN"}, {"LANGUAGE", "en"}},
       DeviceLanguage::Korean},
      {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "ja_JP"}, {"LANG", "zh_CN"}}, DeviceLanguage::Japanese},
      {"empty LC_ALL is unset", {{"LC_ALL", ""}, {"LANG", "zh_TW"}}, DeviceLanguage::ChineseTraditional},
      {"LANG before LANGUAGE", {{"LANG", "C"}, {"LANGUAGE", "ja"}}, DeviceLanguage::English},
      {"LANGUAGE first entry", {{"LANGUAGE", "ko:ja:en"}}, DeviceLanguage::Korean},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Behaves like std::getenv: null for an unset variable, otherwise a pointer to its text. The
    // pointer stays good during the call because the map lives in `cases` and is not changed.
    auto getenv_fn = [&](const char* variable) -> const char* {
      auto it = c.environment.find(variable);
      return it == c.environment.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(engine::LanguageFromLocale(getenv_fn), c.want);
  }
}

// A size is two plain numbers from 1 to 16384, both ends included, joined by 'x' with no sign,
// space or further text. 99999999999 does not fit a 32-bit int and must be refused, not wrapped
// into range.
TEST(DeviceTest, ScreenSizes) {
  using Size = std::optional<std::pair<int, int>>;
  const std::pair<const char*, Size> cases[] = {
      {"540x960", std::make_pair(540, 960)},
      {"1x1", std::make_pair(1, 1)},
      {"16384x16384", std::make_pair(16384, 16384)},
      {"16385x960", std::nullopt},
      {"540x16385", std::nullopt},
      {"0x960", std::nullopt},
      {"540x0", std::nullopt},
      {"-540x960", std::nullopt},
      {"+540x960", std::nullopt},
      {"540", std::nullopt},
      {"540x", std::nullopt},
      {"x960", std::nullopt},
      {"540x960x2", std::nullopt},
      {" 540x960", std::nullopt},
      {"540 x 960", std::nullopt},
      {"540x960 ", std::nullopt},
      {"99999999999x960", std::nullopt},
      {"wide", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, want] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(engine::ParseScreenSize(text), want);
  }
}

}  // namespace
