/*
 * Checks that the language choice walks a locale list in order and takes the first entry the game
 * has, and that the list read from the environment keeps its order. The second test feeds that
 * real list into the same chooser.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/preferred_locales.h"
#include "engine/platform/device.h"
#include "tests/support/scoped_env.h"

namespace {

using testing_support::ScopedEnv;

TEST(PreferredLocalesTest, FirstLanguageTheGameKnowsWins) {
  struct Case {
    std::vector<std::string> locales;
    std::string want;
  };
  const Case cases[] = {
      {{"ja_JP"}, "ja_JP"},
      {{"fr_FR", "de", "ko_KR", "en"}, "ko_KR"},
      {{"zh_TW", "en"}, "zh_TW"},
      {{"fr", "de"}, ""},
      {{}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(engine::FirstKnownLanguage(c.locales), c.want);
  }
}

// On Linux SDL reads LANG and then LANGUAGE (a list, most wanted first).
TEST(PreferredLocalesTest, SdlReadsTheLanguageList) {
  ScopedEnv language("LANGUAGE", "fr_FR:zh_TW:en");
  ScopedEnv lang("LANG", nullptr);
  auto locales = engine::backend::PreferredLocales();
  // An assert, since reading locales[0] from an empty list would be undefined.
  ASSERT_GE(locales.size(), 2u);
  EXPECT_EQ(locales[0], "fr_FR");
  EXPECT_EQ(engine::FirstKnownLanguage(locales), "zh_TW");
}

}  // namespace
