/*
 * Loads YAML resources and gathers their problems as located errors instead of stopping at the
 * first one. Reading finds the file and its text, parsing yields the node tree and checks it for
 * repeated keys, and the caller's callback then reads the tree through a context that adds to the
 * same error list. Success means that this list did not grow, so one list can be shared by several
 * loads.
 */
#include "engine/data/yaml_data.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "engine/data/yaml_text.h"
#include "engine/resources/resources.h"

namespace engine {

namespace {

// Reports each key that a mapping already holds: the node tree keeps both entries, and
// lookups see only the first. A collection shared through aliases is looked at once, so an
// alias bomb stays cheap. The errors come in the order of the text.
void FindDuplicateKeys(const YAML::Node& root, const std::string& file, DataErrors* errors) {
  // Kept apart from `errors` so that sorting does not disturb what the caller had already
  // collected.
  std::vector<DataError> found;
  // An explicit stack instead of recursion, so deep nesting does not use up the call stack. It
  // visits the last child first, which is why the errors are sorted at the end.
  std::vector<YAML::Node> open{root};
  // Two collections never start at the same place in the text.
  std::unordered_set<int> looked_at;
  while (!open.empty()) {
    YAML::Node node = open.back();
    open.pop_back();
    // Scalars drop out before the insertion, so only collections are remembered by position.
    if (!(node.IsMap() || node.IsSequence()) || !looked_at.insert(node.Mark().pos).second) continue;
    if (node.IsSequence()) {
      for (const YAML::Node& item : node) open.push_back(item);
      continue;
    }
    std::set<std::string> keys;
    for (const auto& entry : node) {
      const YAML::Node& key = entry.first;
      // Only scalar keys are compared. With `a` written three times, the second and third are
      // reported.
      if (key.IsScalar() && !keys.insert(key.Scalar()).second) {
        found.push_back(
            LocatedError(file, key.Mark(), "", "the key '" + key.Scalar() + "' is written twice in this mapping"));
      }
      open.push_back(entry.second);
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const DataError& a, const DataError& b) {
    return std::tie(a.line, a.column) < std::tie(b.line, b.column);
  });
  errors->insert(errors->end(), found.begin(), found.end());
}

}  // namespace

DataError LocatedError(const std::string& file, const YAML::Mark& mark, std::string field, std::string message) {
  return {file, mark.line >= 0 ? mark.line + 1 : 0, mark.column >= 0 ? mark.column + 1 : 0, std::move(field),
          std::move(message)};
}

std::optional<YAML::Node> ParseYaml(const std::string& text, const std::string& file, DataErrors* errors) {
  try {
    YAML::Node root = LoadYaml(text);
    // Repeated keys do not stop the load; the tree is still returned, so the reader can report
    // further problems in the same run.
    FindDuplicateKeys(root, file, errors);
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
    // A file that was found but could not be read is named by its real location, a missing one by
    // the path asked for.
    errors.push_back({file ? file->string() : path + extension, 0, 0, "", message});
    return false;
  }
  return BuildYamlData(resources, *text, file->string(), build, errors);
}

bool BuildYamlData(Resources& resources, const std::string& text, const std::string& file,
                   const std::function<void(const YAML::Node&, LoadContext&)>& build, DataErrors& errors) {
  // Earlier errors do not count against this load: with 2 before and 2 after, it succeeded.
  const size_t errors_before = errors.size();
  if (auto root = ParseYaml(text, file, &errors)) {
    LoadContext ctx(file, &resources, &errors);
    // `build` also runs when repeated keys were reported. Only YAML exceptions are caught around
    // it; others reach the caller.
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
    // An unknown key does not end the loop, so each one gets an error of its own.
    if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
    std::string names;
    for (auto& name : allowed) names += (names.empty() ? "" : ", ") + name;
    std::string hint = SuggestName(key, allowed);
    ctx.Error(entry.first,
              "unknown key '" + key + "' of " + what + " (" + names + ")" + (hint.empty() ? "" : "; " + hint));
  }
}

}  // namespace engine
