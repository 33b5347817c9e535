#pragma once

#include <yaml-cpp/yaml.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/data/load_context.h"

namespace engine {

class Resources;

enum class ParameterKind { Trigger, Bool, Int, Float };

struct AnimatorParameter {
  std::string name;
  int hash = 0;
  ParameterKind kind = ParameterKind::Trigger;
  // Bools, ints and triggers keep their value in `int_value` (set triggers and true are 1).
  int int_value = 0;
  float float_value = 0;
};

// A test on a parameter: If holds for a set trigger or a true bool, IfNot for a false bool.
struct AnimatorCondition {
  enum class Mode { If, IfNot, Equals, NotEqual, Greater, Less };
  int parameter = 0;  // index into the controller's parameters
  Mode mode = Mode::If;
  float threshold = 0;
};

struct AnimatorState {
  std::string name;
  int name_hash = 0;                    // StringToHash(name)
  int full_path_hash = 0;               // StringToHash("Base Layer." + name)
  std::shared_ptr<AnimationClip> clip;  // none: the state holds no pose and counts as ended
  float speed = 1;
};

// A switch between states, taken at once when its conditions hold. `from` is a state or
// kAnyState (tested before the current state's own transitions) or kEntry (choosing the
// state when the machine is entered, default state otherwise); `to` is a state or kExit
// (back through the entry).
struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  static constexpr int kEntry = -2;
  static constexpr int kExit = -3;

  int from = kAnyState;
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  // Also required: the state's normalized time has reached this (1 = its clip has ended).
  std::optional<float> exit_time;
  bool to_self = false;  // an Any State transition may restart the state it is in
};

// A state machine of animation states, read from "<path>.controller.yaml":
//   parameters:
//     - {name: IsPush, kind: trigger}
//     - {name: Sleep, kind: int, default: 0}
//   states:
//     - {name: idle, clip: Anim/Demo/idle}
//     - {name: push, clip: Anim/Demo/push, speed: 1.5}
//   default_state: idle          (optional: the first state)
//   transitions:
//     - {from: idle, to: push, conditions: [IsPush]}
//     - {from: push, to: idle, exit_time: true}
//     - {from: Any, to: sleep, conditions: ["Sleep == 1"]}
//     - {from: Entry, to: idle_b, conditions: ["Random < 50"]}
//     - {from: idle_b, to: Exit, exit_time: 1}
//   behaviours: [CharaBehaviour]
// Conditions: "Trigger", "Bool", "!Bool", "Int == 2", "Int != 2", "Int > 2", "Int < 2",
// "Float > 0.5", "Float < 0.5". A transition's optional duration is accepted and ignored:
// every switch is instant. There is one layer, "Base Layer".
class AnimatorController {
 public:
  static constexpr const char* kResourceKind = "animator controller";
  static constexpr bool kKeepLoaded = false;
  static constexpr const char* kExtension = ".controller.yaml";
  static constexpr const char* kLayerName = "Base Layer";

  std::string path;
  std::vector<AnimatorParameter> parameters;  // with their defaults
  std::vector<AnimatorState> states;
  int default_state = 0;
  std::vector<AnimatorTransition> transitions;  // in data order
  std::vector<std::string> behaviours;          // registered behaviour type names
  int layer_hash = 0;                           // StringToHash("Base Layer")

  // By name ("idle") or full path ("Base Layer.idle"); -1 when there is none.
  int FindState(std::string_view name) const;
  int FindParameter(int hash) const;

  static std::shared_ptr<AnimatorController> FromData(const std::string& path, const YAML::Node& root,
                                                      LoadContext& ctx);
  static std::shared_ptr<AnimatorController> LoadResource(Resources& resources, const std::string& path,
                                                          std::string* error);
};

}  // namespace engine
