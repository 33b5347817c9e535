#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/saved_prefs.h"
#include "app/script.h"

namespace app {

// What holds once a step is done.
struct DoneCondition {
  enum class Kind { HasItem, UsedItem, Active, Inactive, Pref, Pieces, Scene };
  Kind kind = Kind::HasItem;
  int line = 0;
  std::string text;  // item type, object path, pref key or scene name
  int count = 0;     // pieces
  ExpectedPref pref_value;

  // As written in the step file: "{has_item: MATCH}".
  std::string Describe() const;
  // The script step that checks the same ("expect_item: MATCH"); `used_item` becomes
  // expect_no_item, `pieces` an exact count.
  ScriptStep AsExpectation() const;
};

struct GraphStep {
  std::string name;
  int line = 0;
  std::vector<std::string> needs;
  std::string view;
  std::optional<int> checkpoint;
  std::vector<DoneCondition> done;
  Script actions;  // `do`
};

// A stage's walkthrough as named steps and what each needs first.
struct StepGraph {
  std::string file;
  std::string scene;
  std::string prefs;  // the starting save, beside the file; empty: a fresh save
  bool enter_home = false;
  bool bonus = false;
  std::vector<GraphStep> steps;

  // Indices of the steps each step needs.
  std::vector<std::vector<size_t>> NeedIndices() const;
};

// Reads a step file. Errors name the file, the line and the field: unknown or repeated
// names, needs that name no step or make a cycle, a file order that runs a step before
// what it needs.
std::optional<StepGraph> LoadStepGraph(const std::string& file, std::vector<std::string>* errors);

// Order 0 is the file's own; every other is a random order the needs allow, drawn from
// `seed` and the order's number.
std::vector<size_t> StepOrder(const StepGraph& graph, int order_no, unsigned long long seed);

}  // namespace app
