/*
 * Checks the loading of play scripts and, at the end, the program playing them. The loader tests
 * write YAML files to a temporary folder and look at either the steps or the errors, whose file
 * and line must lead to the faulty step even through nested includes. The last tests run the real
 * executable through a shell and judge it by its exit code and its output.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/script.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_folder.h"

namespace {

// A script that must be refused. The line counts from 1, and the message is a part of the error
// text, not the whole. In the table, 4294967297 is 2^32 + 1, which would turn into a harmless 1 if
// it were cut to 32 bits instead of being checked.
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
    {"a comma line, which hangs the YAML parser", "- log: a\n  ,\n", 2, "a line cannot start with ','"},
};

TEST(ScriptTest, BadStepsAreErrorsAtTheirLine) {
  testing_support::TempFolder folder;
  for (const auto& c : kBadScripts) {
    SCOPED_TRACE(c.name);
    const std::string file = folder.Write("bad.yaml", c.yaml);
    std::vector<std::string> errors;
    EXPECT_FALSE(app::LoadScript(file, &errors).has_value());
    // Stops this test if there is no error, since front() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find(file + ":" + std::to_string(c.line) + ": "), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find(c.message), std::string::npos) << errors.front();
  }
}

TEST(ScriptTest, GoodStepsStillLoad) {
  testing_support::TempFolder folder;
  // Holds the values at the edge of what is allowed: waits and frame counts of 0, and -2147483648,
  // the smallest 32-bit int. A check that is too strict shows up here.
  const std::string file = folder.Write(
      "good.yaml", "- wait: 0\n- wait: 1.5\n- frames: 0\n- hold: {target: /A, seconds: 0.5}\n- screenshot: lamp_on\n"
                   "- expect_pref: {key: Stage01, int: -2147483648}\n");
  std::vector<std::string> errors;
  auto script = app::LoadScript(file, &errors);
  ASSERT_TRUE(script.has_value()) << (errors.empty() ? "" : errors.front());
  EXPECT_EQ(script->steps.size(), 6u);
}

// An included file's steps stand in its place, in order, each knowing its own file and line,
// so a failure in a part of a long play names that part.
TEST(ScriptTest, AnIncludeStandsForTheStepsOfTheFileItNames) {
  testing_support::TempFolder folder;
  folder.Write("parts/inner.yaml", "- log: inner\n");
  // The include says inner.yaml, not parts/inner.yaml: a path is taken from the folder of the file
  // that names it, not from that of the script being played.
  const std::string part = folder.Write("parts/stage.yaml", "- log: first\n- include: inner.yaml\n- wait: 2\n");
  const std::string main = folder.Write("play.yaml", "- log: start\n- include: parts/stage.yaml\n- include: parts/inner.yaml\n");
  std::vector<std::string> errors;
  auto script = app::LoadScript(main, &errors);
  ASSERT_TRUE(script.has_value()) << (errors.empty() ? "" : errors.front());
  struct Want {
    const char* text;
    std::string file;
    int line;
  };
  const std::string inner = folder.Path("parts/inner.yaml");
  const std::vector<Want> want = {{"start", main, 1}, {"first", part, 1}, {"inner", inner, 1}, {"", part, 3},
                                  {"inner", inner, 1}};
  ASSERT_EQ(script->steps.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(script->steps[i].text, want[i].text);
    EXPECT_EQ(script->steps[i].file, want[i].file);
    EXPECT_EQ(script->steps[i].line, want[i].line);
  }
  // The script as a whole keeps the name of the file that was asked for, though its steps come
  // from three files.
  EXPECT_EQ(script->file, main);
}

TEST(ScriptTest, ABadIncludeIsAnErrorAtItsLine) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> files;  // the first is the script played
    const char* at;                                           // file:line of the error
    const char* message;
  };
  const std::vector<Case> cases = {
      {"a missing file", {{"play.yaml", "- log: a\n- include: parts/none.yaml\n"}}, "play.yaml:2: ",
       "cannot include 'parts/none.yaml': no script file at"},
      {"a folder", {{"play.yaml", "- include: parts\n"}, {"parts/x.yaml", "- log: x\n"}}, "play.yaml:1: ",
       "cannot include 'parts'"},
      {"an absolute path", {{"play.yaml", "- include: /etc/hostname\n"}}, "play.yaml:1: ", "a path relative to this one"},
      {"no path", {{"play.yaml", "- include: [a.yaml]\n"}}, "play.yaml:1: ", "a path relative to this one"},
      {"itself", {{"play.yaml", "- log: a\n- include: ../x/play.yaml\n"}}, "play.yaml:2: ",
       "include cycle: play.yaml -> play.yaml"},
      {"a cycle through two parts",
       {{"play.yaml", "- include: a.yaml\n"}, {"a.yaml", "- log: a\n- include: sub/b.yaml\n"},
        {"sub/b.yaml", "- include: ../a.yaml\n"}},
       "b.yaml:1: ", "include cycle: a.yaml -> b.yaml -> a.yaml"},
      {"a bad step in a part", {{"play.yaml", "- include: a.yaml\n"}, {"a.yaml", "- log: a\n- wait: -1\n"}},
       "a.yaml:2: ", "expected seconds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempFolder folder;
    std::string played;
    for (const auto& [name, text] : c.files) {
      // Everything goes under x/ so that ../x/play.yaml leads back to the script itself by another
      // spelling; the cycle must be found by the file meant, not by the text of the path.
      const std::string path = folder.Write(std::string("x/") + name, text);
      // Only the first file's path is kept, as the parts are reached through their includes.
      if (played.empty()) played = path;
    }
    std::vector<std::string> errors;
    EXPECT_FALSE(app::LoadScript(played, &errors).has_value());
    // Exactly one error: a bad part is reported once, at its own line, and not again by each file
    // that includes it. In the cycle through two parts, the chain starts at a.yaml, the file met
    // twice, and leaves out play.yaml.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find(c.at), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find(c.message), std::string::npos) << errors.front();
  }
}

// A shared part may be included twice in a row: only a file within its own includes is a cycle.
TEST(ScriptTest, APartIncludedTwiceIsNoCycle) {
  testing_support::TempFolder folder;
  folder.Write("part.yaml", "- log: p\n");
  // The second include spells the same file with ./ in front, so neither the same text nor the
  // same file counts as a cycle once the first include has ended.
  const std::string main = folder.Write("play.yaml", "- include: part.yaml\n- include: ./part.yaml\n");
  std::vector<std::string> errors;
  auto script = app::LoadScript(main, &errors);
  ASSERT_TRUE(script.has_value()) << (errors.empty() ? "" : errors.front());
  EXPECT_EQ(script->steps.size(), 2u);
}

// Plays `script` in the demo room with the program itself, its output going to `output`;
// the exit code, or -1 when a signal ended it.
int PlayInTheProgram(const testing_support::TempFolder& folder, const std::string& script, const std::string& more,
                     const std::string& output) {
  // SDL's dummy driver lets the play run without a sound device, and the preferences live in the
  // test's own folder, so runs do not share them. `more` goes in as it stands, so the caller
  // quotes what it puts there. The order of the redirections matters: 2>&1 comes last so that
  // error messages reach the output file too.
  const std::string command = std::string("SDL_AUDIODRIVER=dummy '") + WL_EXECUTABLE + "' --headless --scene Demo --prefs '" +
                              folder.Path("prefs.txt") + "' --play '" + script + "'" + more + " > '" + output + "' 2>&1";
  // std::system gives back a wait status, not the exit code itself, hence the two macros.
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program itself: a screenshot folder that is a file fails the run, it does not abort it.
TEST(ScriptTest, AScreenshotFolderThatIsAFileFailsTheRunCleanly) {
  testing_support::TempFolder folder;
  const std::string script = folder.Write("shot.yaml", "- screenshot: room\n");
  // A plain file holds the name shots, so no folder of that name can be made or written to.
  const std::string in_the_way = folder.Write("shots", "a file");
  EXPECT_EQ(PlayInTheProgram(folder, script, " --screenshot-dir '" + in_the_way + "'", "/dev/null"), 1);
}

// The program names the part and its line when an included step fails.
TEST(ScriptTest, AFailureInAnIncludedPartNamesThePart) {
  testing_support::TempFolder folder;
  folder.Write("parts/room.yaml", "- frames: 1\n- expect_scene: Nowhere\n");
  const std::string script = folder.Write("play.yaml", "- include: parts/room.yaml\n");
  const std::string out = folder.Path("out.txt");
  EXPECT_EQ(PlayInTheProgram(folder, script, "", out), 1);
  const std::string output = testing_support::ReadFile(out);
  EXPECT_NE(output.find(folder.Path("parts/room.yaml") + ":2: "), std::string::npos) << output;
}

}  // namespace
