#pragma once

#include <yaml-cpp/yaml.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animated_property.h"
#include "engine/anim/animation_curve.h"
#include "engine/data/component_type.h"
#include "engine/data/load_context.h"
#include "engine/render/sprite.h"

namespace engine {

class Resources;

// A key of a track that holds its value until the next key (sprites, active flags).
template <class V>
struct StepKey {
  float time = 0;
  V value{};
};

// Keys sorted by time: the last key at or before `time`, the first key before them all.
template <class V>
const V& StepValue(const std::vector<StepKey<V>>& keys, float time) {
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
  return keys[i].value;
}

// One animated property of one object, named by its path from the animated object
// ("" for itself, "Child/Sub" below it).
struct AnimationTrack {
  std::string path;
  const AnimatedProperty* property = nullptr;
  AnimationCurve curve;                                   // float properties
  std::vector<StepKey<std::shared_ptr<Sprite>>> sprites;  // "sprite"
  std::vector<StepKey<bool>> flags;                       // "active"
  int line = 0;  // in the clip file, for warnings when the track cannot be bound

  // Writes the value at `time` through a setter bound from `property`.
  void Apply(const PropertySetter& setter, float time) const;
};

// A call an animation clip makes at a time: an operation of the animated object's
// components, with no argument or one int argument.
struct AnimationEvent {
  float time = 0;
  std::string call;
  ArgValue arg;  // empty or int
  int line = 0;
};

// An animation clip: tracks over `length` seconds, played once or looped, and events.
// Data file "<path>.anim.yaml":
//   length: 1.0          (optional: the last key or event)
//   loop: false
//   tracks:
//     - {path: Lamp, property: color.a, keys: [[0, 1], [0.5, 0, 0, 0], [1, 1]]}
//     - {property: sprite, keys: [[0, Sprites/lamp_off], [0.5, Sprites/lamp_on]]}
//     - {path: Glow, property: active, keys: [[0, false], [0.5, true]]}
//   events:
//     - {time: 0.5, call: EventTrigger, arg: 3}
// Float tracks take curve keys [time, value(, in, out)]; properties are those of
// FindAnimatedProperty. Operation names are checked against every registered component
// type; target paths are only known when an animator binds the clip.
class AnimationClip {
 public:
  static constexpr const char* kResourceKind = "animation clip";
  static constexpr bool kKeepLoaded = false;
  static constexpr const char* kExtension = ".anim.yaml";

  std::string path;
  float length = 0;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // sorted by time

  // The clip time of a play time: wrapped when looping, else held at the end.
  float ClipTime(double play_time) const;

  static std::shared_ptr<AnimationClip> FromData(const std::string& path, const YAML::Node& root, LoadContext& ctx);
  static std::shared_ptr<AnimationClip> LoadResource(Resources& resources, const std::string& path, std::string* error);
};

}  // namespace engine
