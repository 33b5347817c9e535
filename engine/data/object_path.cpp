/*
 * Finds objects in a tree by slash-separated paths. A path is split into steps and walked from the
 * roots or from a given object, with '.' staying and '..' going up. A failed walk returns no
 * object, but the absolute path it was heading for and the reason, ready for an error message.
 */
#include "engine/data/object_path.h"

#include "engine/data/data_error.h"

namespace engine {

namespace {

// Empty steps are dropped, so "/A//B/" gives A and B, and "/" gives none. The views point into
// `path`, which must outlive them.
std::vector<std::string_view> Steps(std::string_view path) {
  std::vector<std::string_view> steps;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    if (!step.empty()) steps.push_back(step);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return steps;
}

// "/A/B" gives "/A", and "/A" gives the empty string, which stands for the top.
std::string Parent(const std::string& absolute) {
  size_t slash = absolute.rfind('/');
  return slash == std::string::npos ? std::string() : absolute.substr(0, slash);
}

// The absolute path of `steps` from `absolute`, for messages about a path that broke off.
std::string Continue(std::string absolute, const std::vector<std::string_view>& steps, size_t from) {
  for (size_t i = from; i < steps.size(); ++i) {
    if (steps[i] == ".") continue;
    absolute = steps[i] == ".." ? Parent(absolute) : absolute + "/" + std::string(steps[i]);
  }
  return absolute.empty() ? "/" : absolute;
}

std::string Missing(const std::string& name, const std::vector<std::string>& siblings) {
  std::string hint = SuggestName(name, siblings);
  return "no object '" + name + "' there" + (hint.empty() ? "" : "; " + hint);
}

std::vector<std::string> ChildNames(const GameObject& parent) {
  std::vector<std::string> names;
  for (size_t i = 0; i < parent.child_count(); ++i) names.push_back(parent.child(i)->name());
  return names;
}

// Walks the steps from `current` (nullptr: the top, where the roots are).
ObjectLookup Walk(const ObjectRoots& roots, GameObject* current, std::string absolute,
                  const std::vector<std::string_view>& steps, size_t i) {
  for (; i < steps.size(); ++i) {
    if (steps[i] == ".") continue;
    if (steps[i] == "..") {
      if (!current) return {nullptr, Continue("", steps, i + 1), "'..' leads above the top"};
      // The parent of a root is nullptr, the top, from where the next name is looked up among the
      // roots: "/A/../B" reaches the root B.
      current = current->parent();
      absolute = Parent(absolute);
      continue;
    }
    if (!current) {
      // Roots may share a name: the first one that holds the whole path wins.
      std::vector<std::string> names;
      ObjectLookup first_miss;
      for (auto& root : roots) {
        names.push_back(root->name());
        if (root->name() != steps[i]) continue;
        ObjectLookup found = Walk(roots, root.get(), "/" + root->name(), steps, i + 1);
        if (found.object) return found;
        // Keeps the first failure for the message. A failed Walk never returns an empty
        // `absolute`, so empty means that no root had the name.
        if (first_miss.absolute.empty()) first_miss = found;
      }
      if (!first_miss.absolute.empty()) return first_miss;
      return {nullptr, Continue(absolute, steps, i), Missing(std::string(steps[i]), names)};
    }
    GameObject* next = current->FindChild(steps[i]);
    if (!next) return {nullptr, Continue(absolute, steps, i), Missing(std::string(steps[i]), ChildNames(*current))};
    current = next;
    absolute += "/" + std::string(steps[i]);
  }
  // Reached by "/" or by a path whose last '..' leaves a root.
  if (!current) return {nullptr, "/", "the path names no object"};
  return {current, absolute, ""};
}

}  // namespace

// Tells object paths from template paths: "./B" is an object path, "A/B" is not.
bool IsObjectPath(std::string_view text) { return !text.empty() && (text[0] == '/' || text[0] == '.'); }

// An absolute path ignores `base`; a relative one fails without it.
ObjectLookup LookUpObject(const ObjectRoots& roots, GameObject* base, std::string_view path) {
  if (!path.empty() && path[0] == '/') return Walk(roots, nullptr, "", Steps(path), 0);
  if (!base) return {nullptr, std::string(path), "a relative path needs the object it starts from"};
  return Walk(roots, base, base->Path(), Steps(path), 0);
}

// Takes absolute paths only and drops the reason for a failure.
GameObject* FindByPath(const ObjectRoots& roots, std::string_view path) {
  if (path.empty() || path[0] != '/') return nullptr;
  return LookUpObject(roots, nullptr, path).object;
}

}  // namespace engine
