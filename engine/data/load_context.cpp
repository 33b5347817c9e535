/*
 * Keeps track of where a load stands, so errors can name the file, position and field, and
 * postpones object lookups until there is a tree to search. Scope objects extend the field path
 * and set the current object, then restore both when they end, so they must nest. Lookups queue up
 * during reading and run in ResolveDeferred.
 */
#include "engine/data/load_context.h"

#include "engine/data/object_path.h"
#include "engine/data/yaml_data.h"

namespace engine {

// `errors` must not be null. Its size is noted so that has_errors() ignores errors added before
// this context.
LoadContext::LoadContext(std::string file, Resources* resources, DataErrors* errors)
    : file_(std::move(file)), resources_(resources), errors_(errors), error_count_at_start_(errors->size()) {}

void LoadContext::Error(const YAML::Node& at, const std::string& message) {
  Error(at.IsDefined() ? at.Mark() : YAML::Mark::null_mark(), field_path_, message);
}

void LoadContext::Error(const YAML::Mark& at, const std::string& field, const std::string& message) {
  errors_->push_back(LocatedError(file_, at, field, message));
}

// A dot goes before plain names only: "/Room", "#Type", "m_Items", "[2]" and "x" join to
// "/Room#Type.m_Items[2].x".
LoadContext::FieldScope::FieldScope(LoadContext& ctx, const std::string& part)
    : ctx_(ctx), previous_size_(ctx.field_path_.size()) {
  if (!part.empty() && part[0] != '[' && part[0] != '#' && part[0] != '/' && !ctx.field_path_.empty()) {
    ctx.field_path_ += ".";
  }
  ctx.field_path_ += part;
}

LoadContext::FieldScope::~FieldScope() { ctx_.field_path_.resize(previous_size_); }

LoadContext::ObjectScope::ObjectScope(LoadContext& ctx, GameObject* object, const std::string& part)
    : field_(ctx, part), ctx_(ctx), previous_(ctx.object_) {
  ctx.object_ = object;
}

LoadContext::ObjectScope::~ObjectScope() { ctx_.object_ = previous_; }

void LoadContext::DeferObject(const YAML::Node& at, const std::string& path,
                              std::function<void(GameObject&, const YAML::Mark&, const std::string&)> found) {
  // Object, mark and field path are captured by value because the scopes that set them have ended
  // when this runs.
  Defer([this, path, base = object_, mark = at.Mark(), field = field_path_, found = std::move(found)] {
    if (!roots_) return;
    ObjectLookup lookup = LookUpObject(*roots_, base, path);
    if (!lookup.object) {
      const std::string where = lookup.absolute == path ? "" : " (" + lookup.absolute + ")";
      Error(mark, field, "no object at '" + path + "'" + where + ": " + lookup.problem);
      return;
    }
    found(*lookup.object, mark, field);
  });
}

void LoadContext::ResolveDeferred(const std::vector<std::unique_ptr<GameObject>>& roots) {
  roots_ = &roots;
  // Resolving may defer more (references inside freshly loaded templates).
  while (!deferred_.empty()) {
    // The batch is moved out first, since a callback that defers more would otherwise grow the
    // vector being iterated.
    auto batch = std::move(deferred_);
    deferred_.clear();
    for (auto& resolve : batch) resolve();
  }
  roots_ = nullptr;
}

}  // namespace engine
