#include "engine/data/yaml_data.h"

#include <algorithm>
#include <set>
#include <sstream>

#include <yaml-cpp/eventhandler.h>

#include "engine/data/yaml_text.h"
#include "engine/resources/resources.h"

namespace engine {

namespace {

// Watches the parser's events for a key that a mapping already holds. The node tree
// cannot tell: it keeps both entries and lookups see only one of them. Aliases are
// events of their own here, so a shared subtree is looked at once.
class DuplicateKeyFinder : public YAML::EventHandler {
 public:
  DuplicateKeyFinder(const std::string& file, DataErrors* errors) : file_(file), errors_(errors) {}

  void OnDocumentStart(const YAML::Mark&) override {}
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark&, YAML::anchor_t) override { Node(nullptr, {}); }
  void OnAlias(const YAML::Mark&, YAML::anchor_t) override { Node(nullptr, {}); }
  void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t, const std::string& value) override {
    Node(&value, mark);
  }
  void OnSequenceStart(const YAML::Mark&, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override {
    Node(nullptr, {});
    open_.push_back({false, true, {}});
  }
  void OnSequenceEnd() override { open_.pop_back(); }
  void OnMapStart(const YAML::Mark&, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override {
    Node(nullptr, {});
    open_.push_back({true, true, {}});
  }
  void OnMapEnd() override { open_.pop_back(); }

 private:
  struct Open {
    bool is_map;
    bool next_is_key;
    std::set<std::string> keys;
  };

  // Every node starts here; in a mapping, keys and values take turns.
  void Node(const std::string* scalar, const YAML::Mark& mark) {
    if (open_.empty() || !open_.back().is_map) return;
    Open& map = open_.back();
    const bool is_key = map.next_is_key;
    map.next_is_key = !is_key;
    if (is_key && scalar && !map.keys.insert(*scalar).second) {
      errors_->push_back(LocatedError(file_, mark, "", "the key '" + *scalar + "' is written twice in this mapping"));
    }
  }

  const std::string& file_;
  DataErrors* errors_;
  std::vector<Open> open_;
};

}  // namespace

DataError LocatedError(const std::string& file, const YAML::Mark& mark, std::string field, std::string message) {
  return {file, mark.line >= 0 ? mark.line + 1 : 0, mark.column >= 0 ? mark.column + 1 : 0, std::move(field),
          std::move(message)};
}

std::optional<YAML::Node> ParseYaml(const std::string& text, const std::string& file, DataErrors* errors) {
  try {
    // First, so text the parser would never return from is refused before any parse.
    YAML::Node root = LoadYaml(text);
    std::istringstream in(text);
    YAML::Parser parser(in);
    DuplicateKeyFinder finder(file, errors);
    parser.HandleNextDocument(finder);
    return root;
  } catch (const YAML::Exception& e) {
    errors->push_back(LocatedError(file, e.mark, "", "bad YAML: " + e.msg));
    return std::nullopt;
  }
}

bool ReadYamlData(Resources& resources, const std::string& path, const std::string& extension,
                  const std::function<void(const YAML::Node&, LoadContext&)>& build, DataErrors& errors) {
  std::string message;
  auto file = resources.locator().Find(path, {extension}, &message);
  auto text = file ? resources.locator().ReadText(path, {extension}, &message) : std::nullopt;
  if (!text) {
    errors.push_back({file ? file->string() : path + extension, 0, 0, "", message});
    return false;
  }
  return BuildYamlData(resources, *text, file->string(), build, errors);
}

bool BuildYamlData(Resources& resources, const std::string& text, const std::string& file,
                   const std::function<void(const YAML::Node&, LoadContext&)>& build, DataErrors& errors) {
  const size_t errors_before = errors.size();
  if (auto root = ParseYaml(text, file, &errors)) {
    LoadContext ctx(file, &resources, &errors);
    CatchUnforeseen(ctx, [&] { build(*root, ctx); });
  }
  return errors.size() == errors_before;
}

std::string JoinErrors(const std::string& heading, const DataErrors& errors) {
  std::string joined = heading;
  for (auto& e : errors) joined += "\n  " + e.ToString();
  return joined;
}

void CheckKeys(const YAML::Node& map, const std::vector<std::string>& allowed, const std::string& what,
               LoadContext& ctx) {
  for (auto entry : map) {
    const std::string key = entry.first.Scalar();
    if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
    std::string names;
    for (auto& name : allowed) names += (names.empty() ? "" : ", ") + name;
    std::string hint = SuggestName(key, allowed);
    ctx.Error(entry.first,
              "unknown key '" + key + "' of " + what + " (" + names + ")" + (hint.empty() ? "" : "; " + hint));
  }
}

}  // namespace engine
