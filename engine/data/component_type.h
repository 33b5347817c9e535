#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/cast_memo.h"

namespace YAML {
class Node;
}

namespace engine {

class Component;
class LoadContext;
class CloneContext;

// The one literal argument an event-list call or an animation event may pass.
enum class ArgKind { None, Bool, Int, Float, Text };
using ArgValue = std::variant<std::monostate, bool, int, float, std::string>;
const char* ArgKindName(ArgKind kind);

// A field a scene may set. `owner` is the object that holds the field: a Component* for
// component fields, the record itself for fields of plain records.
struct FieldInfo {
  std::string name;
  // For listings and messages: "int", "list of object", ... Asked for lazily: a field may
  // refer to the very type that is being registered.
  std::string (*kind)() = nullptr;
  std::function<void(void* owner, const YAML::Node& value, LoadContext& ctx)> load;
  std::function<void(const void* from, void* to, CloneContext& ctx)> copy;
};

// An operation event lists and animation events may call.
struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component& target, const ArgValue& arg)> call;
};

// A registered component type: its name, how to make one, its fields and operations.
class ComponentType {
 public:
  std::string name;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract bases
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  std::vector<std::string> bases;  // names of the registered types it inherits from
  // What Component::As<T> has found out about the class `create` makes.
  mutable CastMemo cast_memo;

  const FieldInfo* FindField(const std::string& field_name) const;
  const OpInfo* FindOp(const std::string& op_name) const;
  std::vector<std::string> FieldNames() const;
  std::vector<std::string> OpNames() const;
  bool IsA(const std::string& type_name) const;
};

// A plain record (not a component) whose fields a scene may set, such as an entry of a
// list of board squares.
class RecordType {
 public:
  std::string name;
  std::vector<FieldInfo> fields;
  const FieldInfo* FindField(const std::string& field_name) const;
  std::vector<std::string> FieldNames() const;
};

// Every component type the program knows, by name.
class Registry {
 public:
  static Registry& Get();

  const ComponentType& Add(std::unique_ptr<ComponentType> type);
  const ComponentType* Find(const std::string& name) const;
  std::vector<const ComponentType*> All() const;  // sorted by name
  std::vector<std::string> Names() const;

 private:
  std::vector<std::unique_ptr<ComponentType>> types_;
};

}  // namespace engine
