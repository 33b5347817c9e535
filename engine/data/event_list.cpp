/*
 * Loads lists of calls from scene data and runs them later on live objects. Loading splits the
 * call's text, finds the operation, reads the argument as the kind that operation takes, and
 * defers the search for the target until the object tree exists. Invoke then runs the calls in
 * order through SafeCall and passes over those without a live target. Copying a list remaps its
 * targets through the clone context.
 */
#include "engine/data/event_list.h"

#include <climits>

#include "engine/core/safe_call.h"
#include "engine/data/field_traits.h"
#include "engine/data/object_path.h"
#include "engine/data/yaml_data.h"

namespace engine {

// Tells whether there was a target to call, not whether the call succeeded: SafeCall logs an
// exception and the result is still true.
bool EventCall::Invoke() const {
  if (component_name == "GameObject") {
    GameObject* target = object.get();
    if (!target) return false;
    // std::get finds a bool in a loaded call, because FindOperation gives SetActive the Bool kind
    // and LoadArg stores the argument as that kind.
    SafeCall([&] { return "event " + where + " " + target->Path() + ".SetActive"; },
             [&] { target->SetActive(std::get<bool>(arg)); });
    return true;
  }
  Component* target = component.get();
  if (!target || !op) return false;
  SafeCall([&] { return "event " + where + " " + target->Describe() + "." + op_name; },
           [&] { op->call(*target, arg); });
  return true;
}

void EventList::Invoke() const {
  // Copy: a call may change the list's owner.
  auto snapshot = calls;
  for (auto& call : snapshot) call.Invoke();
}

// Runs the operation on each component that offers it, not just the first. `arg` is passed on as
// it is, so it must already hold the kind the operation takes.
bool CallOperation(GameObject& object, const std::string& op_name, const ArgValue& arg) {
  bool called = false;
  for (size_t i = 0; i < object.component_count(); ++i) {
    Component* c = object.component(i);
    const OpInfo* op = c->type().FindOp(op_name);
    if (!op) continue;
    called = true;
    SafeCall([&] { return c->Describe() + "." + op_name; }, [&] { op->call(*c, arg); });
  }
  return called;
}

namespace {

// On success `out` holds the alternative that belongs to `kind`, which is what the operation will
// read; on failure it is left unchanged.
bool LoadArg(const YAML::Node& n, ArgKind kind, ArgValue& out, LoadContext& ctx) {
  switch (kind) {
    case ArgKind::None:
      // A missing "arg" key gives an undefined node, which passes as no argument just as an
      // explicit null does.
      if (n.IsDefined() && !n.IsNull()) {
        ctx.Error(n, "this operation takes no argument");
        return false;
      }
      out = std::monostate{};
      return true;
    case ArgKind::Bool: {
      bool v = false;
      if (!field_detail::LoadBool(n, v, ctx)) return false;
      out = v;
      return true;
    }
    case ArgKind::Int: {
      long long v = 0;
      // Read wide and limited to the range of int, so the cast below keeps the value.
      if (!field_detail::LoadInt(n, v, ctx, INT_MIN, INT_MAX)) return false;
      out = static_cast<int>(v);
      return true;
    }
    case ArgKind::Float: {
      double v = 0;
      if (!field_detail::LoadFloat(n, v, ctx)) return false;
      out = static_cast<float>(v);
      return true;
    }
    case ArgKind::Text: {
      std::string v;
      if (!field_detail::LoadText(n, v, ctx)) return false;
      out = v;
      return true;
    }
  }
  return false;
}

const char* const kCallForm = "{call: \"/Path#Component.Operation\", arg: value}";

// Splits "/Path#Component.Operation" (also "./Child#...", "../Sibling#..." or "#..." for
// the object itself).
bool SplitCall(const std::string& text, std::string& path, std::string& component, std::string& op) {
  size_t hash = text.rfind('#');
  if (hash == std::string::npos) return false;
  // The search starts at the '#' because paths such as "../Door" have dots of their own.
  // "../Door#Lock.Open" splits into "../Door", "Lock" and "Open".
  size_t dot = text.find('.', hash);
  if (dot == std::string::npos) return false;
  path = text.substr(0, hash);
  component = text.substr(hash + 1, dot - hash - 1);
  op = text.substr(dot + 1);
  // "#Lock.Open" leaves the path empty, and "." stands for the object itself.
  if (path.empty()) path = ".";
  return IsObjectPath(path) && !component.empty() && !op.empty();
}

// The operation named by the call, and with it the kind of argument it takes.
bool FindOperation(EventCall& call, const YAML::Node& at, ArgKind& kind, LoadContext& ctx) {
  if (call.component_name == "GameObject") {
    if (call.op_name != "SetActive") {
      ctx.Error(at, "GameObject calls offer only SetActive");
      return false;
    }
    kind = ArgKind::Bool;
    return true;
  }
  const ComponentType* type = Registry::Get().Find(call.component_name);
  if (!type) {
    std::string hint = SuggestName(call.component_name, Registry::Get().Names());
    ctx.Error(at, "unknown component '" + call.component_name + "'" + (hint.empty() ? "" : "; " + hint));
    return false;
  }
  // Points into the registered type's `ops`, which must therefore stay unchanged while calls hold
  // it.
  call.op = type->FindOp(call.op_name);
  if (!call.op) {
    std::string hint = SuggestName(call.op_name, type->OpNames());
    ctx.Error(at, "unknown operation '" + call.op_name + "' on " + type->name + (hint.empty() ? "" : "; " + hint));
    return false;
  }
  kind = call.op->arg;
  return true;
}

// Points the call at its object and component once the tree exists.
void ResolveTarget(EventCall& call, const std::string& path, const YAML::Node& at, LoadContext& ctx) {
  // The lambda keeps `call` and `ctx` by reference, so both must stay in place until the deferred
  // work runs.
  ctx.DeferObject(at, path, [&ctx, &call](GameObject& object, const YAML::Mark& mark, const std::string& field) {
    call.object.Reset(&object);
    if (call.component_name == "GameObject") return;
    for (size_t c = 0; c < object.component_count(); ++c) {
      // A call may name a base type: the first component that is of that type or lists it among
      // its bases becomes the target.
      if (object.component(c)->type().IsA(call.component_name)) {
        call.component.Reset(object.component(c));
        return;
      }
    }
    field_detail::ReportMissingComponent(ctx, mark, field, object, call.component_name);
  });
}

void LoadCall(const YAML::Node& entry, EventCall& call, LoadContext& ctx) {
  // yaml-cpp throws when a scalar is indexed by key. An entry that isn't a map gets a null node
  // instead, which ends in the error below.
  const YAML::Node call_node = entry.IsMap() ? entry["call"] : YAML::Node();
  if (!call_node.IsDefined() || !call_node.IsScalar()) {
    ctx.Error(entry, std::string("expected ") + kCallForm);
    return;
  }
  CheckKeys(entry, {"call", "arg"}, "a call", ctx);
  std::string path;
  if (!SplitCall(call_node.Scalar(), path, call.component_name, call.op_name)) {
    ctx.Error(call_node, "expected \"/Path#Component.Operation\", got '" + call_node.Scalar() + "'");
    return;
  }
  // yaml-cpp counts lines from 0, messages count from 1.
  call.where = ctx.file() + ":" + std::to_string(call_node.Mark().line + 1);
  ArgKind kind = ArgKind::None;
  if (!FindOperation(call, call_node, kind, ctx)) return;
  if (!LoadArg(entry["arg"], kind, call.arg, ctx)) return;
  // Comes last, so a call with a bad operation or argument defers nothing. It stays in the list
  // without a target, and Invoke returns false for it.
  ResolveTarget(call, path, call_node, ctx);
}

}  // namespace

void FieldTraits<EventList>::Load(const YAML::Node& n, EventList& out, LoadContext& ctx) {
  // Cleared before the checks, so null or a malformed value leaves an empty list and not the
  // earlier calls.
  out.calls.clear();
  if (n.IsNull()) return;
  if (!n.IsSequence()) {
    ctx.Error(n, std::string("expected a list of calls ") + kCallForm);
    return;
  }
  // Sized first: deferred targets keep the addresses of the calls.
  out.calls.resize(n.size());
  for (size_t i = 0; i < n.size(); ++i) {
    LoadContext::FieldScope scope(ctx, "[" + std::to_string(i) + "]");
    LoadCall(n[i], out.calls[i], ctx);
  }
}

void FieldTraits<EventList>::Copy(const EventList& from, EventList& to, CloneContext& cc) {
  // The plain copy still refers to the source's targets; only the two references need remapping,
  // while the operation, argument and location text serve both lists.
  to = from;
  for (auto& call : to.calls) {
    call.object = cc.Remap(call.object);
    call.component = cc.Remap(call.component);
  }
}

}  // namespace engine
