/*
 * Turns a YAML step file into a StepGraph and works out orders in which its steps can be played.
 * LoadStepGraph reads the top-level fields, GraphReader parses the steps with their done entries,
 * and CheckNeeds then compares the needs across steps. They append to one error list, so a single
 * load can report many faults, and a graph comes back only when that load added none. StepOrder
 * depends on that check: with needs pointing backwards only, it never runs out of steps to place.
 */
#include "app/step_graph.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <set>

#include <yaml-cpp/yaml.h>

namespace app {

namespace {

// Holds the caller's error list by pointer, so the list must outlive the reader. Methods report a
// fault themselves and then return false or nullopt; callers only pass the failure on and add no
// second message.
class GraphReader {
 public:
  GraphReader(const std::string& file, std::vector<std::string>* errors) : file_(file), errors_(errors) {}

  // yaml-cpp counts lines from 0, so a mark at 11 is printed as 12; `fallback_line` already counts
  // from 1. IsDefined is asked first because looking up an absent key gives a node without a
  // position, and Mark may throw on it.
  void Error(const YAML::Node& at, int fallback_line, const std::string& message) {
    int line = at.IsDefined() && at.Mark().line >= 0 ? at.Mark().line + 1 : fallback_line;
    errors_->push_back(file_ + ":" + std::to_string(line) + ": " + message);
  }

  // Goes on after an unknown key, so that several misspelt keys show up in one load.
  bool CheckKeys(const YAML::Node& map, int line, const std::set<std::string>& known, const std::string& what) {
    bool ok = true;
    for (auto kv : map) {
      if (!known.count(kv.first.Scalar())) {
        Error(kv.first, line, "unknown key '" + kv.first.Scalar() + "' in " + what);
        ok = false;
      }
    }
    return ok;
  }

  // The entry must hold exactly one key: {has_item: A, active: B} has size 2 and is refused, since
  // one condition can carry only one kind.
  std::optional<DoneCondition> Condition(const YAML::Node& n, int step_line) {
    if (!n.IsMap() || n.size() != 1) {
      Error(n, step_line, "each done entry is one key: has_item, used_item, active, inactive, pref, pieces or scene");
      return std::nullopt;
    }
    auto kv = *n.begin();
    const std::string key = kv.first.Scalar();
    const YAML::Node v = kv.second;
    DoneCondition c;
    c.line = kv.first.Mark().line + 1;
    using K = DoneCondition::Kind;
    // These kinds differ only in how the name is used later, so they share one check and all store
    // it in `text`.
    static const std::map<std::string, K> kText = {{"has_item", K::HasItem}, {"used_item", K::UsedItem},
                                                    {"active", K::Active},     {"inactive", K::Inactive},
                                                    {"scene", K::Scene}};
    if (auto it = kText.find(key); it != kText.end()) {
      c.kind = it->second;
      // A key with nothing after it is a YAML null, not a scalar, so it is refused just like an
      // empty string.
      if (!v.IsScalar() || v.Scalar().empty()) {
        Error(v, c.line, "'" + key + "' takes a name");
        return std::nullopt;
      }
      c.text = v.Scalar();
      return c;
    }
    if (key == "pieces") {
      c.kind = K::Pieces;
      try {
        // The conversion throws for text such as "many" or "2.5"; the catch turns that into an
        // error with a line instead of ending the load.
        c.count = v.as<int>();
      } catch (const YAML::Exception&) {
        Error(v, c.line, "'pieces' takes a whole number");
        return std::nullopt;
      }
      return c;
    }
    if (key == "pref") return Pref(v, c);
    Error(kv.first, c.line, "unknown done entry '" + key + "'");
    return std::nullopt;
  }

  // Takes the half-filled condition by value, with its line already set, and returns it completed.
  std::optional<DoneCondition> Pref(const YAML::Node& v, DoneCondition c) {
    c.kind = DoneCondition::Kind::Pref;
    if (!v.IsMap() || !v["key"] || !v["key"].IsScalar()) {
      Error(v, c.line, "'pref' takes {key: K, int: N} (or float or text)");
      return std::nullopt;
    }
    c.text = v["key"].Scalar();
    try {
      // The key decides which type the variant holds: `float: 3` stores the double 3, while `int:
      // 3` stores a whole number. They are tried in the order int, float, text.
      if (v["int"]) {
        c.pref_value = v["int"].as<long long>();
      } else if (v["float"]) {
        c.pref_value = v["float"].as<double>();
      } else if (v["text"]) {
        c.pref_value = v["text"].as<std::string>();
      } else {
        Error(v, c.line, "'pref' needs int, float or text");
        return std::nullopt;
      }
    } catch (const YAML::Exception&) {
      Error(v, c.line, "the value of 'pref' does not read as its kind");
      return std::nullopt;
    }
    return c;
  }

  // Most faults only clear `ok`, so the remaining fields are still checked and reported. A missing
  // name ends the step at once, because the later messages quote it.
  std::optional<GraphStep> Step(const YAML::Node& n) {
    GraphStep s;
    s.line = n.Mark().line + 1;
    if (!n.IsMap()) {
      Error(n, s.line, "each step is a mapping with name, needs, view, checkpoint, done and do");
      return std::nullopt;
    }
    bool ok = CheckKeys(n, s.line, {"name", "needs", "view", "checkpoint", "done", "do"}, "a step");
    if (!n["name"] || !n["name"].IsScalar() || n["name"].Scalar().empty()) {
      Error(n, s.line, "a step needs a name");
      return std::nullopt;
    }
    s.name = n["name"].Scalar();
    const std::string where = "step '" + s.name + "'";
    if (n["needs"]) {
      if (!n["needs"].IsSequence()) {
        Error(n["needs"], s.line, where + ": 'needs' is a list of step names");
        ok = false;
      } else {
        for (auto need : n["needs"]) s.needs.push_back(need.Scalar());
      }
    }
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: "/Room/Main" gives 0 and passes, "Room/Main" gives npos and fails.
    if (!n["view"] || !n["view"].IsScalar() || n["view"].Scalar().rfind('/', 0) != 0) {
      Error(n["view"], s.line, where + ": 'view' is the path of a view, such as /Room/Main");
      ok = false;
    } else {
      s.view = n["view"].Scalar();
    }
    if (n["checkpoint"]) {
      try {
        s.checkpoint = n["checkpoint"].as<int>();
      } catch (const YAML::Exception&) {
        Error(n["checkpoint"], s.line, where + ": 'checkpoint' is a whole number");
        ok = false;
      }
    }
    // An empty list is refused too: a step without conditions would have nothing to tell that it
    // is done.
    if (!n["done"] || !n["done"].IsSequence() || n["done"].size() == 0) {
      Error(n["done"], s.line, where + ": 'done' is a list of what holds once it is done");
      ok = false;
    } else {
      for (auto c : n["done"]) {
        // Condition is called before `ok` is tested. Inside the && it would be skipped after the
        // first bad entry, and later ones would go unreported.
        auto condition = Condition(c, s.line);
        ok = ok && condition;
        if (condition) s.done.push_back(*condition);
      }
    }
    if (!n["do"]) {
      Error(n, s.line, where + ": 'do' is missing");
      return std::nullopt;
    }
    // Read even when `ok` is already false, so that faults in the actions join the others in the
    // same load.
    auto actions = ReadScript(n["do"], file_, errors_);
    if (!actions || !ok) return std::nullopt;
    s.actions = *actions;
    return s;
  }

 private:
  std::string file_;
  std::vector<std::string>* errors_;
};

// Every step's needs exist and come earlier in the file; the file order is then a
// topological order and there is no cycle.
bool CheckNeeds(const StepGraph& g, std::vector<std::string>* errors) {
  std::map<std::string, size_t> index;
  bool ok = true;
  // The first pass indexes every name before any need is looked up. That lets the second pass tell
  // a name that does not exist from one that merely comes later.
  for (size_t i = 0; i < g.steps.size(); ++i) {
    const GraphStep& s = g.steps[i];
    auto at = g.file + ":" + std::to_string(s.line) + ": step '" + s.name + "'";
    // emplace keeps the first index when a name repeats, so needs are compared with the first step
    // of that name.
    if (!index.emplace(s.name, i).second) {
      errors->push_back(at + ": the name is used twice");
      ok = false;
    }
  }
  for (size_t i = 0; i < g.steps.size(); ++i) {
    const GraphStep& s = g.steps[i];
    auto at = g.file + ":" + std::to_string(s.line) + ": step '" + s.name + "'";
    for (auto& need : s.needs) {
      auto it = index.find(need);
      if (it == index.end()) {
        errors->push_back(at + ": needs '" + need + "', which is no step");
        ok = false;
      } else if (it->second >= i) {
        errors->push_back(at + ": needs '" + need + "', which comes later in the file (or is itself)");
        ok = false;
      }
    }
  }
  return ok;
}

}  // namespace

// Pref leaves the switch because its value has three possible types, of which just one matches
// below. std::to_string writes a double with six decimals, so 0.5 shows as 0.500000.
std::string DoneCondition::Describe() const {
  switch (kind) {
    case Kind::HasItem: return "{has_item: " + text + "}";
    case Kind::UsedItem: return "{used_item: " + text + "}";
    case Kind::Active: return "{active: " + text + "}";
    case Kind::Inactive: return "{inactive: " + text + "}";
    case Kind::Scene: return "{scene: " + text + "}";
    case Kind::Pieces: return "{pieces: " + std::to_string(count) + "}";
    case Kind::Pref: break;
  }
  std::string value;
  if (auto* i = std::get_if<long long>(&pref_value)) value = "int: " + std::to_string(*i);
  if (auto* f = std::get_if<double>(&pref_value)) value = "float: " + std::to_string(*f);
  if (auto* t = std::get_if<std::string>(&pref_value)) value = "text: " + *t;
  return "{pref: {key: " + text + ", " + value + "}}";
}

// `text` is copied for all kinds, and for a pref it is the key. The piece count travels in
// `frames`: {pieces: 3} becomes an ExpectPieces step with frames 3.
ScriptStep DoneCondition::AsExpectation() const {
  using K = ScriptStep::Kind;
  ScriptStep s;
  s.line = line;
  s.text = text;
  switch (kind) {
    case Kind::HasItem: s.kind = K::ExpectItem; break;
    case Kind::UsedItem: s.kind = K::ExpectNoItem; break;
    case Kind::Active: s.kind = K::ExpectActive; break;
    case Kind::Inactive: s.kind = K::ExpectInactive; break;
    case Kind::Scene: s.kind = K::ExpectScene; break;
    case Kind::Pieces:
      s.kind = K::ExpectPieces;
      s.frames = count;
      break;
    case Kind::Pref:
      s.kind = K::ExpectPref;
      s.pref_value = pref_value;
      break;
  }
  return s;
}

// For steps A, B (needs A) and C (needs A and B) the result is {}, {0}, {0, 1}. A need that
// matches no step adds nothing here; CheckNeeds has already refused such a graph on loading.
std::vector<std::vector<size_t>> StepGraph::NeedIndices() const {
  std::vector<std::vector<size_t>> out(steps.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    for (auto& need : steps[i].needs) {
      for (size_t j = 0; j < steps.size(); ++j) {
        if (steps[j].name == need) out[i].push_back(j);
      }
    }
  }
  return out;
}

std::optional<StepGraph> LoadStepGraph(const std::string& file, std::vector<std::string>* errors) {
  YAML::Node root;
  // BadFile derives from YAML::Exception, so its handler has to stand first, or an unreadable file
  // would be reported as bad YAML.
  try {
    root = YAML::LoadFile(file);
  } catch (const YAML::BadFile&) {
    errors->push_back(file + ": cannot read the step file");
    return std::nullopt;
  } catch (const YAML::Exception& e) {
    errors->push_back(file + ":" + std::to_string(e.mark.line + 1) + ": bad YAML: " + e.msg);
    return std::nullopt;
  }
  GraphReader reader(file, errors);
  // The caller's list may already hold errors from elsewhere, so only growth past this size counts
  // as a failure of this load.
  size_t errors_before = errors->size();
  if (!root.IsMap()) {
    reader.Error(root, 1, "a step file is a mapping with scene, enter, steps");
    return std::nullopt;
  }
  reader.CheckKeys(root, 1, {"scene", "prefs", "enter", "bonus", "steps"}, "the step file");
  StepGraph g;
  g.file = file;
  if (!root["scene"] || !root["scene"].IsScalar()) {
    reader.Error(root, 1, "'scene' (the stage's scene name) is missing");
  } else {
    g.scene = root["scene"].Scalar();
  }
  if (root["prefs"]) {
    // The save is looked up beside the step file: "stages/a.yaml" with "start.txt" gives
    // "stages/start.txt". An absolute path replaces the folder.
    g.prefs = (std::filesystem::path(file).parent_path() / root["prefs"].Scalar()).string();
    if (!std::filesystem::exists(g.prefs)) reader.Error(root["prefs"], 1, "no save file '" + g.prefs + "'");
  }
  std::string enter = root["enter"] ? root["enter"].Scalar() : "direct";
  if (enter != "direct" && enter != "home") reader.Error(root["enter"], 1, "'enter' is direct or home");
  g.enter_home = enter == "home";
  if (root["bonus"]) g.bonus = root["bonus"].Scalar() == "true";
  if (!root["steps"] || !root["steps"].IsSequence() || root["steps"].size() == 0) {
    reader.Error(root["steps"], 1, "'steps' is a list of steps");
    return std::nullopt;
  }
  // A bad step is left out but reading continues, so the faults of later steps are reported as
  // well.
  for (auto n : root["steps"]) {
    if (auto step = reader.Step(n)) g.steps.push_back(*step);
  }
  // The needs are checked only after a clean read. With a faulty step left out, each step needing
  // it would also be reported as needing an unknown name.
  if (errors->size() > errors_before || !CheckNeeds(g, errors)) return std::nullopt;
  return g;
}

// Repeatedly collects the unplaced steps whose needs are all placed and picks one of them. Order 0
// takes the lowest index, which reproduces the file order. The graph must have passed CheckNeeds:
// a cycle would leave nothing ready to pick from.
std::vector<size_t> StepOrder(const StepGraph& graph, int order_no, unsigned long long seed) {
  std::vector<size_t> order;
  auto needs = graph.NeedIndices();
  std::vector<bool> placed(graph.steps.size(), false);
  // The same seed and order number give the same order again, as the generator's sequence is fixed
  // by the C++ standard. Seed 2 with order 3 starts it from 2000009.
  std::mt19937_64 random(seed * 1000003ULL + static_cast<unsigned long long>(order_no));
  while (order.size() < graph.steps.size()) {
    std::vector<size_t> ready;
    for (size_t i = 0; i < graph.steps.size(); ++i) {
      if (placed[i]) continue;
      // all_of is true for an empty list, so steps without needs are ready from the first round.
      // With needs {}, {0}, {} the first choice is between 0 and 2.
      if (std::all_of(needs[i].begin(), needs[i].end(), [&](size_t j) { return placed[j]; })) ready.push_back(i);
    }
    // The needs point backwards only, so something is always ready.
    size_t pick = order_no == 0 ? ready.front() : ready[random() % ready.size()];
    placed[pick] = true;
    order.push_back(pick);
  }
  return order;
}

}  // namespace app
