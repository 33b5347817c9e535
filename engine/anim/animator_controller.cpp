/*
 * Turns the YAML data of an animator controller into parameters, states, transitions and behaviour
 * names, and looks up states and parameters in the result. FromData walks the lists through a
 * ControllerReader, which appends each accepted entry to the controller and reports bad ones to
 * the LoadContext. The order matters: transitions store indices into the state and parameter
 * lists, so both must be filled first, and the default state is resolved once the states are in.
 * Reading goes on after a bad entry, so one load can report several mistakes.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/anim/state_machine_behaviour.h"
#include "engine/anim/string_hash.h"
#include "engine/anim/yaml_resource.h"
#include "engine/data/data_error.h"
#include "engine/data/field_traits.h"
#include "engine/resources/resources.h"

namespace engine {

// Accepts a bare state name or one prefixed with the layer name and a dot, so "Base Layer.Idle" is
// looked up as "Idle". The prefix is dropped only when the dot and the length both fit. Returns
// the index into states, or -1 when nothing matches.
int AnimatorController::FindState(std::string_view name) const {
  const std::string_view prefix = std::string_view(kLayerName);
  if (name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix && name[prefix.size()] == '.') {
    name.remove_prefix(prefix.size() + 1);
  }
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Returns the index of the parameter with this hash, or -1. Only hashes are compared, which works
// because the reader refuses a second parameter with a hash already in the list.
int AnimatorController::FindParameter(int hash) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].hash == hash) return static_cast<int>(i);
  }
  return -1;
}

namespace {

// These lists are handed to CheckKeys for each kind of mapping, so a new data key has to be added
// here as well as read below.
const std::vector<std::string> kControllerKeys = {"parameters", "states", "default_state", "transitions", "behaviours"};
const std::vector<std::string> kParameterKeys = {"name", "kind", "default"};
const std::vector<std::string> kStateKeys = {"name", "clip", "speed"};
const std::vector<std::string> kTransitionKeys = {"from", "to", "conditions", "exit_time", "duration", "to_self"};
// Transitions use these words for special endpoints, so a state with such a name could not be told
// apart from them. The comparison is exact, including upper and lower case.
const std::vector<std::string> kReservedStates = {"Any", "Entry", "Exit"};

// Appends the suggestion after "; ", or gives the message back unchanged when SuggestName has
// nothing to offer.
std::string WithHint(std::string message, const std::string& name, const std::vector<std::string>& candidates) {
  std::string hint = SuggestName(name, candidates);
  return hint.empty() ? message : message + "; " + hint;
}

// A required, non-empty text entry of a mapping.
bool RequiredText(const YAML::Node& map, const char* key, const char* what, std::string& out, LoadContext& ctx) {
  const YAML::Node n = map[key];
  if (!n || !field_detail::LoadText(n, out, ctx) || out.empty()) {
    // The error points at the entry itself when it is present but unusable, and at the surrounding
    // mapping when the key is absent.
    ctx.Error(n ? n : map, std::string(what) + " needs a " + key);
    return false;
  }
  return true;
}

// Fills one controller while its data is read. Each public method checks its entry in a local
// value and appends it only at the end, so an early return leaves the lists untouched.
class ControllerReader {
 public:
  ControllerReader(AnimatorController& controller, LoadContext& ctx) : c_(controller), ctx_(ctx) {}

  // Adds one parameter. A bad kind or default drops the whole parameter, so conditions that name
  // it are then reported as unknown too.
  void Parameter(const YAML::Node& n) {
    if (!n.IsMap()) return ctx_.Error(n, "expected a parameter {name, kind, default}");
    CheckKeys(n, kParameterKeys, "a parameter", ctx_);
    AnimatorParameter p;
    if (!RequiredText(n, "name", "a parameter", p.name, ctx_)) return;
    p.hash = StringToHash(p.name);
    if (c_.FindParameter(p.hash) >= 0) return ctx_.Error(n["name"], "parameter '" + p.name + "' is declared twice");
    const YAML::Node kind = n["kind"];
    if (!kind) return ctx_.Error(n, "a parameter needs a kind (trigger, bool, int, float)");
    static const EnumNames::Entries kKinds = {{"trigger", static_cast<int>(ParameterKind::Trigger)},
                                              {"bool", static_cast<int>(ParameterKind::Bool)},
                                              {"int", static_cast<int>(ParameterKind::Int)},
                                              {"float", static_cast<int>(ParameterKind::Float)}};
    int kind_value = 0;
    if (!field_detail::LoadEnum(kind, &kKinds, kind_value, ctx_)) return;
    p.kind = static_cast<ParameterKind>(kind_value);
    // Without a default the parameter keeps the values it was constructed with.
    if (const YAML::Node value = n["default"]) {
      bool flag = false;
      long long number = 0;
      double real = 0;
      switch (p.kind) {
        case ParameterKind::Trigger:
          return ctx_.Error(value, "a trigger has no default");
        case ParameterKind::Bool:
          if (!field_detail::LoadBool(value, flag, ctx_)) return;
          // Bool and int parameters share int_value; true is stored as 1 and false as 0.
          p.int_value = flag;
          break;
        case ParameterKind::Int:
          if (!field_detail::LoadInt(value, number, ctx_, INT_MIN, INT_MAX)) return;
          p.int_value = static_cast<int>(number);
          break;
        case ParameterKind::Float:
          if (!field_detail::LoadFloat(value, real, ctx_)) return;
          p.float_value = static_cast<float>(real);
          break;
      }
    }
    c_.parameters.push_back(std::move(p));
  }

  // Adds one state. A missing or repeated name drops it, but a bad clip or speed is only reported:
  // the state stays, so transitions to it still resolve and cause no follow-up errors.
  void State(const YAML::Node& n) {
    if (!n.IsMap()) return ctx_.Error(n, "expected a state {name, clip, speed}");
    CheckKeys(n, kStateKeys, "a state", ctx_);
    AnimatorState s;
    if (!RequiredText(n, "name", "a state", s.name, ctx_)) return;
    for (auto& reserved : kReservedStates) {
      if (s.name == reserved) return ctx_.Error(n["name"], "'" + s.name + "' cannot name a state");
    }
    if (c_.FindState(s.name) >= 0) return ctx_.Error(n["name"], "state '" + s.name + "' is declared twice");
    s.name_hash = StringToHash(s.name);
    // Hashes the layer name, a dot and the state name, as in "Base Layer.Idle", next to the hash
    // of the bare name.
    s.full_path_hash = StringToHash(std::string(AnimatorController::kLayerName) + "." + s.name);
    if (const YAML::Node clip = n["clip"]) {
      std::string clip_path;
      // An empty path or "none" means a state without a clip. With no resources in the context the
      // path is not looked up, so a wrong one goes unreported there.
      if (field_detail::LoadText(clip, clip_path, ctx_) && !clip_path.empty() && clip_path != "none" &&
          ctx_.resources()) {
        std::string error;
        s.clip = ctx_.resources()->Load<AnimationClip>(clip_path, &error);
        if (!s.clip) ctx_.Error(clip, error);
      }
    }
    if (const YAML::Node speed = n["speed"]) {
      double value = 1;
      if (field_detail::LoadFloat(speed, value, ctx_)) {
        if (value < 0) ctx_.Error(speed, "a state's speed cannot be negative");
        s.speed = static_cast<float>(value);
      }
    }
    c_.states.push_back(std::move(s));
  }

  // Runs even when the key is absent, because it also refuses a controller that ended up with no
  // states, including one whose states were all rejected.
  void DefaultState(const YAML::Node& root) {
    if (c_.states.empty()) return ctx_.Error(root, "a controller needs at least one state");
    const YAML::Node n = root["default_state"];
    if (!n) return;
    LoadContext::FieldScope scope(ctx_, "default_state");
    std::string name;
    if (!field_detail::LoadText(n, name, ctx_)) return;
    int index = c_.FindState(name);
    if (index < 0) return ctx_.Error(n, WithHint("unknown state '" + name + "'", name, StateNames()));
    c_.default_state = index;
  }

  // Adds one transition, with its endpoints resolved to state indices or special constants. Faults
  // are collected in ok instead of returning at once, so a wrong endpoint and a wrong condition
  // are reported together.
  void Transition(const YAML::Node& n) {
    if (!n.IsMap()) return ctx_.Error(n, "expected a transition {from, to, conditions, exit_time}");
    CheckKeys(n, kTransitionKeys, "a transition", ctx_);
    AnimatorTransition t;
    std::string from, to;
    // Both are read first so that a transition missing both reports both.
    const bool has_from = RequiredText(n, "from", "a transition", from, ctx_);
    const bool has_to = RequiredText(n, "to", "a transition", to, ctx_);
    if (!has_from || !has_to) return;
    bool ok = true;
    if (from == "Any") {
      t.from = AnimatorTransition::kAnyState;
    } else if (from == "Entry") {
      t.from = AnimatorTransition::kEntry;
    } else if ((t.from = c_.FindState(from)) < 0) {
      ok = false;
      ctx_.Error(n["from"], WithHint("unknown state '" + from + "' (a state, Any or Entry)", from, StateNames()));
    }
    // Exit is not a valid target from Entry. That pair falls through to the state lookup, which
    // fails because no state can be called Exit, and is reported as an unknown state.
    if (to == "Exit" && t.from != AnimatorTransition::kEntry) {
      t.to = AnimatorTransition::kExit;
    } else if ((t.to = c_.FindState(to)) < 0) {
      ok = false;
      ctx_.Error(n["to"], WithHint("unknown state '" + to + "' (a state, or Exit)", to, StateNames()));
    }
    if (const YAML::Node list = n["conditions"]) {
      LoadContext::FieldScope scope(ctx_, "conditions");
      if (!list.IsSequence()) {
        ok = false;
        ctx_.Error(list, "expected a list of conditions such as \"IsPush\" or \"Sleep == 2\"");
      }
      // Goes on after a bad condition so that each one gets its own error; the sequence test keeps
      // a non-list from being walked.
      for (size_t i = 0; list.IsSequence() && i < list.size(); ++i) {
        AnimatorCondition condition;
        if (Condition(list[i], condition)) {
          t.conditions.push_back(condition);
        } else {
          ok = false;
        }
      }
    }
    // The &= always evaluates its right side, so these fields are checked even when ok is already
    // false.
    if (const YAML::Node exit = n["exit_time"]) ok &= ExitTime(exit, t);
    if (const YAML::Node self = n["to_self"]) ok &= field_detail::LoadBool(self, t.to_self, ctx_);
    // The duration only has to be a number; its value is dropped and never reaches the transition.
    if (const YAML::Node duration = n["duration"]) {
      double ignored = 0;
      ok &= field_detail::LoadFloat(duration, ignored, ctx_);
    }
    if (ok && t.from == AnimatorTransition::kEntry && t.exit_time) {
      ok = false;
      ctx_.Error(n["exit_time"], "a transition from Entry has no exit time");
    }
    // An exit time alone does not satisfy this; at least one condition is required.
    if (ok && t.from == AnimatorTransition::kAnyState && t.conditions.empty()) {
      ok = false;
      ctx_.Error(n, "a transition from Any needs a condition (it would be taken every frame)");
    }
    // Appending keeps the data order, which decides which transition is tried first when the
    // animator runs.
    if (ok) c_.transitions.push_back(std::move(t));
  }

  // Stores the registered name, not an object. A name listed twice is stored twice.
  void Behaviour(const YAML::Node& n) {
    std::string name;
    if (!field_detail::LoadText(n, name, ctx_)) return;
    if (!BehaviourRegistry::Get().Has(name)) {
      return ctx_.Error(n, WithHint("unknown behaviour '" + name + "'", name, BehaviourRegistry::Get().Names()));
    }
    c_.behaviours.push_back(name);
  }

 private:
  std::vector<std::string> StateNames() const {
    std::vector<std::string> names;
    for (auto& s : c_.states) names.push_back(s.name);
    return names;
  }

  std::vector<std::string> ParameterNames() const {
    std::vector<std::string> names;
    for (auto& p : c_.parameters) names.push_back(p.name);
    return names;
  }

  // Reads true as 1.0, leaves the transition's exit time as it was for false, and otherwise takes
  // a number of 0 or more. Returns false only when the value is invalid.
  bool ExitTime(const YAML::Node& n, AnimatorTransition& t) {
    bool flag = false;
    double value = 0;
    if (n.IsScalar() && (n.Scalar() == "true" || n.Scalar() == "false")) {
      field_detail::LoadBool(n, flag, ctx_);
      if (flag) t.exit_time = 1.0f;
      return true;
    }
    if (!field_detail::LoadFloat(n, value, ctx_)) return false;
    if (value < 0) {
      ctx_.Error(n, "an exit time cannot be negative");
      return false;
    }
    t.exit_time = static_cast<float>(value);
    return true;
  }

  // "Name", "!Name" or "Name <op> value", checked against the parameter's kind.
  bool Condition(const YAML::Node& n, AnimatorCondition& out) {
    std::string text;
    if (!n.IsScalar() || !field_detail::LoadText(n, text, ctx_)) {
      ctx_.Error(n, "expected a condition such as \"IsPush\", \"!IsSuc\" or \"Sleep == 2\"");
      return false;
    }
    size_t i = 0;
    auto skip_spaces = [&] {
      while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    };
    skip_spaces();
    // From here the text is split into an optional "!", a name, an operator and a value. "Sleep ==
    // 2" gives "Sleep", "==" and "2"; "!IsSuc" gives a negated "IsSuc" with the other two empty.
    // Spaces are optional, since the name also ends at an operator character.
    bool negated = i < text.size() && text[i] == '!';
    if (negated) ++i;
    skip_spaces();
    size_t name_start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) &&
           std::string_view("=!<>").find(text[i]) == std::string_view::npos) {
      ++i;
    }
    std::string name = text.substr(name_start, i - name_start);
    skip_spaces();
    size_t op_start = i;
    while (i < text.size() && std::string_view("=!<>").find(text[i]) != std::string_view::npos) ++i;
    // The whole run of operator characters is taken as one operator, so ">=" is looked up as such
    // and refused, not read as ">" with a stray "=".
    std::string op = text.substr(op_start, i - op_start);
    skip_spaces();
    std::string value = text.substr(i);
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();

    out.parameter = c_.FindParameter(StringToHash(name));
    // An empty name, as in "== 2", is refused whatever its hash might find. The stored index stays
    // valid because parameters are only ever appended.
    if (name.empty() || out.parameter < 0) {
      ctx_.Error(n, WithHint("unknown parameter '" + name + "' in condition '" + text + "'", name, ParameterNames()));
      return false;
    }
    const ParameterKind kind = c_.parameters[out.parameter].kind;
    const bool bare = op.empty() && value.empty();
    if (kind == ParameterKind::Trigger || kind == ParameterKind::Bool) {
      // Neither kind takes an operator or value, and a trigger cannot be negated either.
      if (!bare || (negated && kind == ParameterKind::Trigger)) {
        ctx_.Error(n, kind == ParameterKind::Trigger ? "a trigger condition is the trigger's name alone"
                                                     : "a bool condition is \"Name\" or \"!Name\"");
        return false;
      }
      out.mode = negated ? AnimatorCondition::Mode::IfNot : AnimatorCondition::Mode::If;
      return true;
    }
    static const std::vector<std::pair<std::string, AnimatorCondition::Mode>> kOps = {
        {"==", AnimatorCondition::Mode::Equals},
        {"!=", AnimatorCondition::Mode::NotEqual},
        {">", AnimatorCondition::Mode::Greater},
        {"<", AnimatorCondition::Mode::Less}};
    auto found = std::find_if(kOps.begin(), kOps.end(), [&](const auto& entry) { return entry.first == op; });
    const bool known = found != kOps.end();
    if (known) out.mode = found->second;
    const bool is_float = kind == ParameterKind::Float;
    const bool equality = out.mode == AnimatorCondition::Mode::Equals || out.mode == AnimatorCondition::Mode::NotEqual;
    // An unknown operator leaves out.mode untouched, so known has to be tested as well as the
    // mode. Floats allow only ">" and "<".
    if (negated || !known || (is_float && equality)) {
      ctx_.Error(n, is_float ? "a float condition is \"Name > value\" or \"Name < value\""
                             : "an int condition is \"Name == value\", \"!=\", \">\" or \"<\"");
      return false;
    }
    if (!ParseNumber(value, is_float, out.threshold)) {
      ctx_.Error(n, "expected " + std::string(is_float ? "a number" : "a whole number") + " after '" + op +
                        "' in condition '" + text + "'");
      return false;
    }
    return true;
  }

  // Parses the whole text as a threshold, which is kept as a float for both kinds. For an int, out
  // is written even on failure, so callers must go by the return value.
  static bool ParseNumber(const std::string& text, bool is_float, float& out) {
    if (is_float) {
      auto value = ParseFiniteNumber(text);
      // Converting a double beyond the float range is undefined, so a value such as 1e39 is
      // refused before the cast.
      if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) return false;
      out = static_cast<float>(*value);
      return true;
    }
    int value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    out = static_cast<float>(value);
    // Requiring the parse to stop at the very end refuses "2.5" and "2x", which would otherwise
    // pass as 2. Overflow shows up in ec.
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
  }

  // Both references are borrowed, so the controller and context must outlive the reader.
  AnimatorController& c_;
  LoadContext& ctx_;
};

}  // namespace

// Returns null only when the root is not a mapping. With any other error it still returns a
// controller holding the entries that passed, so the caller has to consult the context to learn
// whether the data was sound.
std::shared_ptr<AnimatorController> AnimatorController::FromData(const std::string& path, const YAML::Node& root,
                                                                 LoadContext& ctx) {
  if (!root.IsMap()) {
    ctx.Error(root, "expected an animator controller {parameters, states, transitions, ...}");
    return nullptr;
  }
  CheckKeys(root, kControllerKeys, "an animator controller", ctx);
  auto controller = std::make_shared<AnimatorController>();
  controller->path = path;
  controller->layer_hash = StringToHash(kLayerName);
  ControllerReader reader(*controller, ctx);
  ForEachListEntry(root, "parameters", ctx, [&](const YAML::Node& n) { reader.Parameter(n); });
  ForEachListEntry(root, "states", ctx, [&](const YAML::Node& n) { reader.State(n); });
  reader.DefaultState(root);
  ForEachListEntry(root, "transitions", ctx, [&](const YAML::Node& n) { reader.Transition(n); });
  ForEachListEntry(root, "behaviours", ctx, [&](const YAML::Node& n) { reader.Behaviour(n); });
  return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadResource(Resources& resources, const std::string& path,
                                                                     std::string* error) {
  return LoadYamlResource<AnimatorController>(resources, path, kExtension, error);
}

}  // namespace engine
