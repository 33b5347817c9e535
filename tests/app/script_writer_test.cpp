/*
 * Checks that steps and their YAML text turn into each other without loss. The main test loads a
 * script, formats its steps, loads the result and formats again; another checks the errors of two
 * steps that take a name or a number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/script.h"
#include "app/script_writer.h"
#include "tests/support/temp_folder.h"

namespace {

// A shrunken monkey play is written as a script: read back, it must be the same steps.
TEST(ScriptWriter, WrittenStepsReadBackTheSame) {
  // Written just as the formatter writes it, spacing and number forms included, because the test
  // compares whole texts. A new kind of step belongs here in that same form.
  const char* const text = R"(- tap: [120, 480.5]
- tap: /Room/Main/Key
- press: /Bar/Item
- release:
- hold: {target: [10, 20], seconds: 1.3}
- drag: {from: [1, 2], to: [3, 4], seconds: 0.3}
- wait: 0.5
- frames: 210
- expect_scene: Stage01
- expect_active: /Room/Main/Fire
- expect_inactive: /Room/Main/Key
- expect_pref: {key: Stage01, int: 2}
- select: MATCH
- expect_item: ORB
- expect_no_item: TUTORIAL_KEY
- expect_pieces: 3
- log: "a \"quoted\" line"
)";
  testing_support::TempFolder folder;
  std::vector<std::string> errors;
  auto script = app::LoadScript(folder.Write("a.yaml", text), &errors);
  ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front());
  std::string written = app::FormatScript(script->steps);
  auto again = app::LoadScript(folder.Write("b.yaml", written), &errors);
  ASSERT_TRUE(again) << written;
  // Comparing the formatted texts stands in for comparing the steps field by field; the next check
  // ties that text to the one loaded first.
  EXPECT_EQ(app::FormatScript(again->steps), written);
  EXPECT_EQ(written, text);
}

TEST(Script, TheBarStepsTakeANameOrACount) {
  testing_support::TempFolder folder;
  std::vector<std::string> errors;
  auto file = folder.Write("bad.yaml", "- select: [1, 2]\n- expect_pieces: many\n");
  EXPECT_FALSE(app::LoadScript(file, &errors));
  // Two errors, in file order: loading goes on past a bad step, so one run reports both.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("bad.yaml:1: expected a text"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("bad.yaml:2: expected a finite decimal number"), std::string::npos) << errors[1];
}

}  // namespace
