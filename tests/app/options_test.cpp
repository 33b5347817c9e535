/*
 * Checks the command line parser from a list of arguments to the filled options or an error text.
 * Bad input must give no options at all and a message that names the option at fault; good input
 * must land in the right field with the right type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace {

std::optional<app::Options> Parse(const std::vector<std::string>& args, std::string* error) {
  return app::ParseOptions(args, error);
}

TEST(OptionsTest, ValuesMustBeThereAndWellFormed) {
  struct Case {
    std::vector<std::string> args;
    const char* error_part;
  };
  // An option name standing where a value belongs counts as a missing value, so --prefs is not
  // swallowed by --frames. A value such as -4 is taken as one and then refused, as is a --dt of 0,
  // which is a number but no usable time step.
  const Case cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "--prefs", "x"}, "--frames needs a value"},
      {{"--prefs", "--frames", "3"}, "--prefs needs a value"},
      {{"--frames", "ten"}, "--frames takes a whole number"},
      {{"--frames", "-4"}, "--frames takes a whole number"},
      {{"--seed", "1.5"}, "--seed takes a whole number"},
      {{"--dt", "0"}, "--dt takes seconds"},
      {{"--dt", "fast"}, "--dt takes seconds"},
      {{"--size", "540"}, "--size takes WIDTHxHEIGHT"},
      {{"--assets"}, "--assets needs a value"},
      {{"--fullscreen"}, "unknown option '--fullscreen'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    std::string error;
    EXPECT_FALSE(Parse(c.args, &error));
    EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
  }
}

TEST(OptionsTest, ReadsEveryKindOfValue) {
  std::string error;
  // --show may be repeated: its paths gather in the order given, where the other options here hold
  // one value.
  auto o = Parse({"--frames", "12", "--seed", "7", "--dt", "0.02", "--size", "720x1280", "--prefs", "p.txt", "--assets",
                  "data", "--lang", "ko", "--show", "/A", "--show", "/B", "--verbose"},
                 &error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->frames, 12);
  EXPECT_EQ(o->seed, 7u);
  EXPECT_TRUE(o->seeded);
  EXPECT_FLOAT_EQ(o->dt, 0.02f);
  EXPECT_EQ(o->width, 720);
  EXPECT_EQ(o->height, 1280);
  EXPECT_EQ(o->prefs_file, "p.txt");
  EXPECT_EQ(o->assets_dir, "data");
  EXPECT_EQ(o->lang, "ko");
  EXPECT_EQ(o->show_paths, (std::vector<std::string>{"/A", "/B"}));
  EXPECT_EQ(o->log_level, engine::LogLevel::Debug);
}

TEST(OptionsTest, LogLevelAndVersion) {
  std::string error;
  EXPECT_EQ(Parse({}, &error)->log_level, engine::LogLevel::Info);
  EXPECT_EQ(Parse({"--quiet"}, &error)->log_level, engine::LogLevel::Warning);
  EXPECT_TRUE(Parse({"--version"}, &error)->version);
  // rfind with position 0 matches only at the start, so this is a prefix test and the rest of the
  // text is free to change.
  EXPECT_EQ(app::VersionText().rfind("whiskerlock ", 0), 0u);
}

}  // namespace
