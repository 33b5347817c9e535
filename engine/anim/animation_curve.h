#pragma once

#include <string>
#include <vector>

#include "engine/data/field_traits.h"

namespace engine {

// One key of a curve: the value at a time and the slopes on either side of it.
struct Keyframe {
  float time = 0;
  float value = 0;
  float in_tangent = 0;
  float out_tangent = 0;
  bool operator==(const Keyframe&) const = default;
};

// A value over time: cubic Hermite segments between keys, held flat before the first
// key and after the last. Used inline in scene data (the inventory bar's scroll easing)
// and by the float tracks of animation clips.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // From (t0, v0) to (t1, v1), starting and ending with zero slope.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  // Time of the last key; 0 for an empty curve.
  float end_time() const { return keys_.empty() ? 0 : keys_.back().time; }

  bool operator==(const AnimationCurve&) const = default;

 private:
  std::vector<Keyframe> keys_;  // sorted by time
};

// Data form: {keys: [[time, value, in, out], ...]} or the list of keys alone. A key may
// leave out its tangents ([time, value]); they then follow the straight lines to its
// neighbours, so a curve of such keys interpolates linearly.
template <>
struct FieldTraits<AnimationCurve> {
  static std::string Kind() { return "animation curve"; }
  static void Load(const YAML::Node& n, AnimationCurve& out, LoadContext& ctx);
  static void Copy(const AnimationCurve& from, AnimationCurve& to, CloneContext&) { to = from; }
};

}  // namespace engine
