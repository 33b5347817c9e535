/*
 * Checks the step graph, a YAML list of a stage's steps with what each one needs before it. The
 * tests write such a file to a temporary folder, load it, and look at the parsed steps, at the
 * orders in which they may be played, or at the errors. Names in the file become indexes into the
 * step list once an order is made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/step_graph.h"
#include "tests/support/temp_folder.h"

namespace {

using app::LoadStepGraph;
using app::StepGraph;

// A diamond: b and c each need a, and d needs both. That leaves two valid orders, a b c d and a c
// b d, which is the smallest graph where a choice of order shows.
const char* const kDiamond = R"(scene: Stage09
steps:
  - name: a
    view: /Room/Main
    done: [{has_item: MATCH}]
    do: [{tap: /Room/Main/A}]
  - name: b
    needs: [a]
    view: /Room/Left
    checkpoint: 2
    done: [{used_item: MATCH}, {active: /Room/Left/Open}]
    do: [{select: MATCH}, {tap: /Room/Left/B}]
  - name: c
    needs: [a]
    view: /Room/Main
    done: [{pieces: 1}, {pref: {key: Stage09, int: 2}}]
    do: [{wait: 1}]
  - name: d
    needs: [b, c]
    view: /Room/Main
    done: [{scene: ClearStory09}]
    do: [{expect_pieces: 1}]
)";

TEST(StepGraph, ReadsStepsWithTheirNeedsViewsCheckpointsDoneAndDo) {
  testing_support::TempFolder folder;
  std::vector<std::string> errors;
  auto g = LoadStepGraph(folder.Write("steps.yaml", kDiamond), &errors);
  ASSERT_TRUE(g) << (errors.empty() ? "" : errors.front());
  EXPECT_EQ(g->scene, "Stage09");
  EXPECT_FALSE(g->enter_home);
  // Must hold before the indexing below, which does no bounds check of its own.
  ASSERT_EQ(g->steps.size(), 4u);
  EXPECT_EQ(g->steps[1].needs, std::vector<std::string>{"a"});
  EXPECT_EQ(g->steps[1].view, "/Room/Left");
  EXPECT_EQ(g->steps[1].checkpoint, 2);
  // Step a names no checkpoint, which must read as none.
  EXPECT_FALSE(g->steps[0].checkpoint);
  ASSERT_EQ(g->steps[1].done.size(), 2u);
  // Describe gives the condition back in the form it has in the file, so comparing text checks
  // both the kind and the value.
  EXPECT_EQ(g->steps[1].done[0].Describe(), "{used_item: MATCH}");
  EXPECT_EQ(g->steps[2].done[1].Describe(), "{pref: {key: Stage09, int: 2}}");
  EXPECT_EQ(g->steps[1].actions.steps.size(), 2u);
  // The do list is read into the same step type that play scripts use.
  EXPECT_EQ(g->steps[1].actions.steps[0].kind, app::ScriptStep::Kind::Select);
}

TEST(StepGraph, OrderZeroIsTheFileOrderAndEveryOrderKeepsTheNeeds) {
  testing_support::TempFolder folder;
  std::vector<std::string> errors;
  auto g = LoadStepGraph(folder.Write("steps.yaml", kDiamond), &errors);
  ASSERT_TRUE(g);
  // Number 0 is special: it is the file order, which is valid because a need may not come later in
  // the file.
  EXPECT_EQ(app::StepOrder(*g, 0, 7), (std::vector<size_t>{0, 1, 2, 3}));
  std::set<std::vector<size_t>> seen;
  for (int k = 1; k < 20; ++k) {
    auto order = app::StepOrder(*g, k, 7);
    ASSERT_EQ(order.size(), 4u);
    // The place of a step within the order. A step that is absent would give 4, the size, so a
    // missing d could slip past the last two checks but a missing a could not.
    auto at = [&](size_t step) { return std::find(order.begin(), order.end(), step) - order.begin(); };
    EXPECT_LT(at(0), at(1));
    EXPECT_LT(at(0), at(2));
    EXPECT_LT(at(1), at(3));
    EXPECT_LT(at(2), at(3));
    // The set drops repeats, so 19 orders shrink to the distinct ones.
    seen.insert(order);
  }
  // b and c may come either way round.
  EXPECT_EQ(seen.size(), 2u);
  // The same number and the same last argument must give the same order, so that a failing one can
  // be played again.
  EXPECT_EQ(app::StepOrder(*g, 5, 7), app::StepOrder(*g, 5, 7));
}

// A graph file with one thing wrong and the error it must give.
struct BrokenGraph {
  const char* what;
  const char* text;
  const char* message;  // expected in the error, after "steps.yaml:LINE: "
  int line;
};

TEST(StepGraph, BadFilesNameTheFileLineAndField) {
  const BrokenGraph cases[] = {
      {"unknown need", "scene: S\nsteps:\n  - {name: a, needs: [z], view: /R, done: [{pieces: 1}], do: []}\n",
       "step 'a': needs 'z', which is no step", 3},
      {"need later in the file",
       "scene: S\nsteps:\n  - {name: a, needs: [b], view: /R, done: [{pieces: 1}], do: []}\n"
       "  - {name: b, view: /R, done: [{pieces: 1}], do: []}\n",
       "step 'a': needs 'b', which comes later in the file", 3},
      {"name twice",
       "scene: S\nsteps:\n  - {name: a, view: /R, done: [{pieces: 1}], do: []}\n"
       "  - {name: a, view: /R, done: [{pieces: 1}], do: []}\n",
       "step 'a': the name is used twice", 4},
      {"unknown done", "scene: S\nsteps:\n  - name: a\n    view: /R\n    done: [{holds: X}]\n    do: []\n",
       "unknown done entry 'holds'", 5},
      {"no done", "scene: S\nsteps:\n  - name: a\n    view: /R\n    do: []\n", "step 'a': 'done' is a list", 3},
      {"view not a path", "scene: S\nsteps:\n  - name: a\n    view: Main\n    done: [{pieces: 1}]\n    do: []\n",
       "step 'a': 'view' is the path of a view", 4},
      {"bad script step", "scene: S\nsteps:\n  - name: a\n    view: /R\n    done: [{pieces: 1}]\n    do: [{jump: /R}]\n",
       "unknown step 'jump'", 6},
      {"unknown key", "scene: S\nsteps:\n  - name: a\n    view: /R\n    dun: [{pieces: 1}]\n    do: []\n",
       "unknown key 'dun' in a step", 5},
  };
  for (const auto& c : cases) {
    testing_support::TempFolder folder;
    std::string file = folder.Write("steps.yaml", c.text);
    std::vector<std::string> errors;
    EXPECT_FALSE(LoadStepGraph(file, &errors)) << c.what;
    std::string expected = file + ":" + std::to_string(c.line) + ": ";
    // Looks through all the errors because one mistake can cause more than one: a misspelt dun
    // also leaves its step without a done. The file and line must open the message, while the text
    // may stand anywhere in it.
    bool found = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
      return e.rfind(expected, 0) == 0 && e.find(c.message) != std::string::npos;
    });
    EXPECT_TRUE(found) << c.what << ": " << (errors.empty() ? "no error" : errors.front());
  }
}

}  // namespace
