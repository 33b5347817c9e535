/*
 * Checks how the links file becomes BuildSettings and what is done with the result. Parse works on
 * plain text: it adds an entry to the error list for a value it refuses, keeps that value out of
 * the settings and goes on. LoadCurrent reads the file from the assets of the running engine and
 * turns such entries into warnings, so its tests create a TestEngine and write the asset first.
 * The remaining tests cover opening an address, the warning about placeholder addresses and the
 * general data check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/data_check.h"
#include "game/core/build_settings.h"
#include "tests/support/file_text.h"
#include "tests/support/test_engine.h"

namespace {

TEST(HomeBuildSettings, TheShippedFileIsCleanAndGivesTheStoreLink) {
  // Reads the file from the source tree and not a fixture, so an edit to the real settings has to
  // keep this test in step.
  const std::filesystem::path file = std::filesystem::path(WL_SOURCE_ASSETS) / "Settings/links.yaml";
  engine::DataErrors errors;
  const BuildSettings settings = BuildSettings::Parse(testing_support::ReadFile(file), file.string(), &errors);
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front().ToString();
  EXPECT_EQ(settings.application_id(), "com.whiskerlock.game");
  // The store link is not a key of the file; it is built from the application identifier.
  EXPECT_EQ(settings.StoreAddress(), "market://details?id=com.whiskerlock.game");
  EXPECT_EQ(settings.support_address(), "https://whiskerlock.example/support");
  EXPECT_EQ(settings.privacy_address(), "https://whiskerlock.example/privacy");
  EXPECT_EQ(settings.social_address(), "https://whiskerlock.example/social");
}

TEST(HomeBuildSettings, EachBadLineIsReportedWithItsLineAndTheRestIsKept) {
  struct Case {
    const char* name;
    std::string bad_line;  // written as line 2, between two good ones
    std::string field;
    std::string message_part;
  };
  // Every entry breaks another rule: unknown key, scheme, space, type, form of the identifier.
  // None supplies a usable application_id, which is why no case can have a store link.
  const std::vector<Case> cases = {
      {"misspelt key", "suport: https://whiskerlock.example/help", "suport", "did you mean 'support'"},
      {"address the opener refuses", "support: ftp://whiskerlock.example/help", "support", "only http"},
      {"address with a space", "support: https://whiskerlock.example/a b", "support", ""},
      {"list instead of text", "support: [https://a.example, https://b.example]", "support", "expected text"},
      {"identifier that is no package name", "application_id: 1whisker..game", "application_id",
       "not an application identifier"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The line after the bad one matters as much as the one before: it shows that parsing goes on
    // past an error.
    const std::string yaml = "privacy: https://whiskerlock.example/privacy\n" + c.bad_line +
                             "\nsocial: https://whiskerlock.example/social\n";
    engine::DataErrors errors;
    const BuildSettings settings = BuildSettings::Parse(yaml, "Settings/links.yaml", &errors);
    // Stops the test here if the count is wrong, because the lines below read errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "Settings/links.yaml");
    EXPECT_EQ(errors[0].line, 2);
    // The key is reported as it was typed; the suggested spelling appears in the message alone.
    EXPECT_EQ(errors[0].field, c.field);
    EXPECT_NE(errors[0].message.find(c.message_part), std::string::npos) << errors[0].message;
    EXPECT_EQ(settings.support_address(), "") << "a refused value is not used";
    EXPECT_EQ(settings.StoreAddress(), "") << "no identifier, no store link";
    EXPECT_EQ(settings.privacy_address(), "https://whiskerlock.example/privacy");
    EXPECT_EQ(settings.social_address(), "https://whiskerlock.example/social");
  }
}

TEST(HomeBuildSettings, BrokenYamlAndAWrongShapeAreReported) {
  struct Case {
    const char* name;
    std::string yaml;
    int line;
  };
  for (const Case& c : {Case{"a value with a colon and space", "support: https://a.example\nprivacy: a: b\n", 2},
                        Case{"a list at the top", "- https://a.example\n", 1}}) {
    SCOPED_TRACE(c.name);
    engine::DataErrors errors;
    const BuildSettings settings = BuildSettings::Parse(c.yaml, "links.yaml", &errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, c.line) << errors[0].ToString();
    EXPECT_EQ(settings.support_address(), "");
  }
}

TEST(HomeBuildSettings, LoadingWarnsWithFileAndLineAndOpeningAMissingAddressIsSkipped) {
  testing_support::TestEngine t;
  t.WriteAsset("Settings/links.yaml", "application_id: com.whiskerlock.game\nsupport: mailto:help@whiskerlock.example\n");
  const BuildSettings settings = BuildSettings::LoadCurrent();
  EXPECT_EQ(settings.StoreAddress(), "market://details?id=com.whiskerlock.game");
  bool reported = false;
  for (const std::string& line : t.LogLines(engine::LogLevel::Warning)) {
    // Compares the end of the path with the line number, so the folder in front of it may vary.
    reported = reported || line.find("links.yaml:2:") != std::string::npos;
  }
  EXPECT_TRUE(reported) << "the warning names the file and line 2";

  OpenBuildSettingsAddress(settings.support_address(), "support");
  OpenBuildSettingsAddress(settings.StoreAddress(), "store");
  // Two addresses were handed over and one arrived: the refused support address does not reach the
  // platform.
  EXPECT_EQ(t.backend().opened_addresses(), std::vector<std::string>{"market://details?id=com.whiskerlock.game"});
}

TEST(HomeBuildSettings, AMissingFileGivesEmptySettingsAndAWarning) {
  testing_support::TestEngine t;
  const BuildSettings settings = BuildSettings::LoadCurrent();
  EXPECT_EQ(settings.StoreAddress(), "");
  EXPECT_EQ(settings.support_address(), "");
  EXPECT_FALSE(t.LogLines(engine::LogLevel::Warning).empty());
}

TEST(HomeBuildSettings, AReleaseThatKeepsThePlaceholderAddressesIsWarned) {
  const std::filesystem::path file = std::filesystem::path(WL_SOURCE_ASSETS) / "Settings/links.yaml";
  engine::DataErrors errors;
  const BuildSettings shipped = BuildSettings::Parse(testing_support::ReadFile(file), file.string(), &errors);
  EXPECT_EQ(shipped.PlaceholderKeys(), (std::vector<std::string>{"support", "privacy", "social"}));
  // The three hosts try the rule from different sides: example.com has the word but ends in .com
  // and passes, while x.example ends in it and is caught.
  const BuildSettings real = BuildSettings::Parse(
      "support: https://whiskerlock.games/help\nprivacy: https://example.com/privacy\nsocial: https://x.example/w\n",
      "links.yaml", &errors);
  EXPECT_EQ(real.PlaceholderKeys(), (std::vector<std::string>{"social"})) << "only a host in .example is one";

  for (bool release : {false, true}) {
    SCOPED_TRACE(release ? "release" : "development");
    // A log of its own keeps the engine's messages out of the count, and the sink collects what
    // would otherwise be printed.
    engine::Log log;
    log.set_echo(false);
    std::vector<std::string> lines;
    log.AddSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    WarnAboutPlaceholders(shipped, "assets/Settings/links.yaml", release, log);
    // Three placeholders give three lines in the order of PlaceholderKeys, so lines[1] is the one
    // about privacy. A wrong count stops the test before that access.
    ASSERT_EQ(lines.size(), release ? 3u : 0u);
    if (release) {
      EXPECT_NE(lines[1].find("assets/Settings/links.yaml: 'privacy' is still a placeholder"), std::string::npos)
          << lines[1];
    }
  }
}

TEST(HomeBuildSettings, TheDataCheckReadsTheSettingsFile) {
  testing_support::TestEngine t;
  // The address lacks the colon after http. It is the one fault in the one data file written here,
  // so both counts below must be 1.
  t.WriteAsset("Settings/links.yaml", "application_id: com.whiskerlock.game\nprivacy: http//nowhere\n");
  int files = 0;
  const engine::DataErrors errors = engine::CheckAllData(t.engine().resources(), &files);
  EXPECT_EQ(files, 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].line, 2);
  EXPECT_EQ(errors[0].field, "privacy");
}

}  // namespace
