/*
 * Finds component types, fields and operations by name and keeps the process-wide registry of
 * types. Lookups compare names exactly, one by one, and give null when nothing matches. The
 * registry holds its types by unique_ptr, so references to them stay valid as more are added;
 * fields and operations lie directly in a type's vectors, so pointers to them last only while
 * those vectors don't change.
 */
#include "engine/data/component_type.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "none";
    case ArgKind::Bool: return "bool";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::Text: return "text";
  }
  return "?";
}

namespace {

template <class Info>
const Info* FindByName(const std::vector<Info>& list, const std::string& name) {
  for (auto& info : list) {
    if (info.name == name) return &info;
  }
  return nullptr;
}

template <class Info>
std::vector<std::string> NamesOf(const std::vector<Info>& list) {
  std::vector<std::string> names;
  for (auto& info : list) names.push_back(info.name);
  return names;
}

}  // namespace

const FieldInfo* ComponentType::FindField(const std::string& field_name) const {
  return FindByName(fields, field_name);
}
const OpInfo* ComponentType::FindOp(const std::string& op_name) const { return FindByName(ops, op_name); }
std::vector<std::string> ComponentType::FieldNames() const { return NamesOf(fields); }
std::vector<std::string> ComponentType::OpNames() const { return NamesOf(ops); }
// Looks at this type's own list without following the lists of its bases, so an indirect ancestor
// counts only if `bases` names it.
bool ComponentType::IsA(const std::string& type_name) const {
  return name == type_name || std::find(bases.begin(), bases.end(), type_name) != bases.end();
}

const FieldInfo* RecordType::FindField(const std::string& field_name) const {
  return FindByName(fields, field_name);
}
std::vector<std::string> RecordType::FieldNames() const { return NamesOf(fields); }

// Built on first use, so that static initialisers in other source files can register types in
// whatever order they run.
Registry& Registry::Get() {
  static Registry registry;
  return registry;
}

const ComponentType& Registry::Add(std::unique_ptr<ComponentType> type) {
  // The first registration wins: the new type is destroyed on return and the caller gets the
  // stored one.
  if (const ComponentType* existing = Find(type->name)) {
    Log::Global().Error("component type '" + type->name + "' registered twice");
    return *existing;
  }
  types_.push_back(std::move(type));
  return *types_.back();
}

const ComponentType* Registry::Find(const std::string& name) const {
  for (auto& t : types_) {
    if (t->name == name) return t.get();
  }
  return nullptr;
}

std::vector<const ComponentType*> Registry::All() const {
  std::vector<const ComponentType*> all;
  for (auto& t : types_) all.push_back(t.get());
  // Sorting the copied pointers makes listings independent of registration order.
  std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->name < b->name; });
  return all;
}

std::vector<std::string> Registry::Names() const {
  std::vector<std::string> names;
  for (auto* t : All()) names.push_back(t->name);
  return names;
}

}  // namespace engine
