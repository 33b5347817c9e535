#include "engine/data/load_context.h"

namespace engine {

LoadContext::LoadContext(std::string file, Resources* resources, DataErrors* errors)
    : file_(std::move(file)), resources_(resources), errors_(errors), error_count_at_start_(errors->size()) {}

void LoadContext::Error(const YAML::Node& at, const std::string& message) {
  Error(at.IsDefined() ? at.Mark() : YAML::Mark::null_mark(), field_path_, message);
}

void LoadContext::Error(const YAML::Mark& at, const std::string& field, const std::string& message) {
  DataError e;
  e.file = file_;
  e.line = at.line >= 0 ? at.line + 1 : 0;
  e.column = at.column >= 0 ? at.column + 1 : 0;
  e.field = field;
  e.message = message;
  errors_->push_back(std::move(e));
}

LoadContext::FieldScope::FieldScope(LoadContext& ctx, const std::string& part)
    : ctx_(ctx), previous_size_(ctx.field_path_.size()) {
  if (!part.empty() && part[0] != '[' && part[0] != '#' && part[0] != '/' && !ctx.field_path_.empty()) {
    ctx.field_path_ += ".";
  }
  ctx.field_path_ += part;
}

LoadContext::FieldScope::~FieldScope() { ctx_.field_path_.resize(previous_size_); }

void LoadContext::ResolveDeferred() {
  // Resolving may defer more (references inside freshly loaded templates).
  while (!deferred_.empty()) {
    auto batch = std::move(deferred_);
    deferred_.clear();
    for (auto& resolve : batch) resolve();
  }
}

}  // namespace engine
