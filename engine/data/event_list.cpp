#include "engine/data/event_list.h"

#include <climits>

#include "engine/core/safe_call.h"
#include "engine/data/field_traits.h"

namespace engine {

bool EventCall::Invoke() const {
  if (component_name == "GameObject") {
    GameObject* target = object.get();
    if (!target) return false;
    SafeCall([&] { return "event " + where + " " + target->Path() + ".SetActive"; },
             [&] { target->SetActive(std::get<bool>(arg)); });
    return true;
  }
  Component* target = component.get();
  if (!target || !op) return false;
  SafeCall([&] { return "event " + where + " " + target->Describe() + "." + op_name; }, [&] { op->call(*target, arg); });
  return true;
}

void EventList::Invoke() const {
  // Copy: a call may change the list's owner.
  auto snapshot = calls;
  for (auto& call : snapshot) call.Invoke();
}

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

bool LoadArg(const YAML::Node& n, ArgKind kind, ArgValue& out, LoadContext& ctx) {
  switch (kind) {
    case ArgKind::None:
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

// Splits "/Path#Component.Operation".
bool SplitCall(const std::string& text, std::string& path, std::string& component, std::string& op) {
  size_t hash = text.rfind('#');
  if (hash == std::string::npos) return false;
  size_t dot = text.find('.', hash);
  if (dot == std::string::npos) return false;
  path = text.substr(0, hash);
  component = text.substr(hash + 1, dot - hash - 1);
  op = text.substr(dot + 1);
  return !path.empty() && path[0] == '/' && !component.empty() && !op.empty();
}

}  // namespace

void FieldTraits<EventList>::Load(const YAML::Node& n, EventList& out, LoadContext& ctx) {
  out.calls.clear();
  if (n.IsNull()) return;
  if (!n.IsSequence()) {
    ctx.Error(n, "expected a list of calls {call: \"/Path#Component.Operation\", arg: value}");
    return;
  }
  out.calls.resize(n.size());
  for (size_t i = 0; i < n.size(); ++i) {
    LoadContext::FieldScope scope(ctx, "[" + std::to_string(i) + "]");
    const YAML::Node entry = n[i];
    const YAML::Node call_node = entry.IsMap() ? entry["call"] : YAML::Node();
    if (!call_node.IsDefined() || !call_node.IsScalar()) {
      ctx.Error(entry, "expected {call: \"/Path#Component.Operation\", arg: value}");
      continue;
    }
    for (auto key : entry) {
      std::string k = key.first.Scalar();
      if (k != "call" && k != "arg") ctx.Error(key.first, "unknown key '" + k + "' in a call (call, arg)");
    }
    EventCall& call = out.calls[i];
    std::string path;
    if (!SplitCall(call_node.Scalar(), path, call.component_name, call.op_name)) {
      ctx.Error(call_node, "expected \"/Path#Component.Operation\", got '" + call_node.Scalar() + "'");
      continue;
    }
    call.where = ctx.file() + ":" + std::to_string(call_node.Mark().line + 1);
    ArgKind kind = ArgKind::Bool;
    if (call.component_name == "GameObject") {
      if (call.op_name != "SetActive") {
        ctx.Error(call_node, "GameObject calls offer only SetActive");
        continue;
      }
    } else {
      const ComponentType* type = Registry::Get().Find(call.component_name);
      if (!type) {
        std::string hint = SuggestName(call.component_name, Registry::Get().Names());
        ctx.Error(call_node, "unknown component '" + call.component_name + "'" + (hint.empty() ? "" : "; " + hint));
        continue;
      }
      call.op = type->FindOp(call.op_name);
      if (!call.op) {
        std::string hint = SuggestName(call.op_name, type->OpNames());
        ctx.Error(call_node, "unknown operation '" + call.op_name + "' on " + type->name +
                                 (hint.empty() ? "" : "; " + hint));
        continue;
      }
      kind = call.op->arg;
    }
    if (!LoadArg(entry["arg"], kind, call.arg, ctx)) continue;
    YAML::Mark mark = call_node.Mark();
    std::string field = ctx.field_path();
    ctx.Defer([&ctx, &call, path, mark, field] {
      GameObject* object = ctx.find_object ? ctx.find_object(path) : nullptr;
      if (!object) {
        ctx.Error(mark, field, "no object at '" + path + "'");
        return;
      }
      call.object.Reset(object);
      if (call.component_name == "GameObject") return;
      for (size_t c = 0; c < object->component_count(); ++c) {
        if (object->component(c)->type().IsA(call.component_name)) {
          call.component.Reset(object->component(c));
          return;
        }
      }
      field_detail::ReportMissingComponent(ctx, mark, field, *object, call.component_name);
    });
  }
}

void FieldTraits<EventList>::Copy(const EventList& from, EventList& to, CloneContext& cc) {
  to = from;
  for (auto& call : to.calls) {
    call.object = cc.Remap(call.object);
    call.component = cc.Remap(call.component);
  }
}

}  // namespace engine
