/*
 * Checks the script steps that act on the app itself, its keys and its expected state. Each test
 * writes a small YAML script to a temporary folder, loads it, and looks at the parsed steps or at
 * the errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/script.h"
#include "tests/support/temp_folder.h"

namespace {

// Drops the loaded script and keeps only the errors, for texts that are meant to be refused.
std::vector<std::string> LoadErrors(const std::string& text) {
  testing_support::TempFolder folder;
  std::vector<std::string> errors;
  app::LoadScript(folder.Write("s.yaml", text), &errors);
  return errors;
}

TEST(ScriptAppStepsTest, ReadsKeysAndExpectations) {
  testing_support::TempFolder folder;
  std::vector<std::string> errors;
  auto script = app::LoadScript(
      folder.Write("s.yaml", "- key: alt+enter\n- key: focus_lost\n- expect_app: {paused: true, fullscreen: false}\n"),
      &errors);
  ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front());
  ASSERT_EQ(script->steps.size(), 3u);
  EXPECT_EQ(script->steps[0].app_event, engine::AppEvent::ToggleFullscreen);
  EXPECT_EQ(script->steps[1].app_event, engine::AppEvent::FocusLost);
  EXPECT_EQ(script->steps[2].app.paused, true);
  EXPECT_EQ(script->steps[2].app.fullscreen, false);
  // The mapping did not mention muted, so it must not come out as expected true.
  EXPECT_FALSE(script->steps[2].app.muted);
}

TEST(ScriptAppStepsTest, BadStepsNameTheLineAndTheChoices) {
  struct Case {
    const char* text;
    const char* error_part;
  };
  // The first case puts its bad key on the second line, so a line number fixed at 1 would not
  // pass. The word yes is refused: only true and false count here.
  const Case cases[] = {
      {"- wait: 1\n- key: enter\n", ":2: key takes one of: escape, back, f11"},
      {"- key: [escape]\n", ":1: key takes one of"},
      {"- expect_app: {paused: yes}\n", ":1: expect_app: 'paused' is true or false"},
      {"- expect_app: {sleeping: true}\n", ":1: expect_app: unknown key 'sleeping'"},
      {"- expect_app: paused\n", ":1: expect_app takes a mapping"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto errors = LoadErrors(c.text);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.error_part), std::string::npos) << errors[0];
  }
}

}  // namespace
