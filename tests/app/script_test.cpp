#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/script.h"
#include "tests/support/temp_folder.h"

namespace {

struct BadScript {
  const char* name;
  const char* yaml;
  int line;
  const char* message;
};

// Every bad step is an error at its line; none is dropped quietly.
const BadScript kBadScripts[] = {
    {"negative wait", "- log: a\n- wait: -1\n", 2, "expected seconds from 0 to 3600"},
    {"nan wait", "- wait: nan\n", 1, "expected a finite decimal number"},
    {"endless wait", "- wait: 1e300\n", 1, "expected seconds from 0 to 3600"},
    {"negative frames", "- frames: -3\n", 1, "expected a whole number from 0"},
    {"fractional frames", "- frames: 2.5\n", 1, "expected a whole number from 0"},
    {"nan hold", "- hold: {target: /A, seconds: nan}\n", 1, "expected a finite decimal number"},
    {"huge hold", "- hold: {target: /A, seconds: 9e18}\n", 1, "expected seconds from 0 to 3600"},
    {"negative drag", "- drag: {from: [0, 0], to: [1, 1], seconds: -0.3}\n", 1, "expected seconds"},
    {"nan point", "- tap: [nan, 3]\n", 1, "expected a finite decimal number"},
    {"screenshot out of its folder", "- screenshot: ../../x\n", 1, "a plain file name"},
    {"screenshot in a subfolder", "- screenshot: a/b\n", 1, "a plain file name"},
    {"pref beyond an int", "- expect_pref: {key: A, int: 4294967297}\n", 1, "expected a whole number from"},
    {"a second document", "- log: a\n---\n- log: b\n", 3, "something follows it"},
    {"junk after the list", "- log: a\n]\n", 2, "bad YAML"},
};

TEST(ScriptTest, BadStepsAreErrorsAtTheirLine) {
  testing_support::TempFolder folder;
  for (const auto& c : kBadScripts) {
    SCOPED_TRACE(c.name);
    const std::string file = folder.Write("bad.yaml", c.yaml);
    std::vector<std::string> errors;
    EXPECT_FALSE(app::LoadScript(file, &errors).has_value());
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find(file + ":" + std::to_string(c.line) + ": "), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find(c.message), std::string::npos) << errors.front();
  }
}

TEST(ScriptTest, GoodStepsStillLoad) {
  testing_support::TempFolder folder;
  const std::string file = folder.Write(
      "good.yaml", "- wait: 0\n- wait: 1.5\n- frames: 0\n- hold: {target: /A, seconds: 0.5}\n- screenshot: lamp_on\n"
                   "- expect_pref: {key: Stage01, int: -2147483648}\n");
  std::vector<std::string> errors;
  auto script = app::LoadScript(file, &errors);
  ASSERT_TRUE(script.has_value()) << (errors.empty() ? "" : errors.front());
  EXPECT_EQ(script->steps.size(), 6u);
}

// The program itself: a screenshot folder that is a file fails the run, it does not abort it.
TEST(ScriptTest, AScreenshotFolderThatIsAFileFailsTheRunCleanly) {
  testing_support::TempFolder folder;
  const std::string script = folder.Write("shot.yaml", "- screenshot: room\n");
  const std::string in_the_way = folder.Write("shots", "a file");
  const std::string command = std::string("SDL_AUDIODRIVER=dummy '") + WL_EXECUTABLE + "' --headless --scene Demo --prefs '" +
                              folder.Path("prefs.txt") + "' --play '" + script + "' --screenshot-dir '" + in_the_way +
                              "' > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
