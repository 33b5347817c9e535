/*
 * Evaluates keyed curves as cubic Hermite segments and reads them from YAML. The constructor sorts
 * the keys, which the search in Evaluate relies on, and the two factories go through it. Load
 * checks the keys one by one, derives missing tangents from the neighbours and replaces its target
 * only if the whole list was accepted.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>

#include "engine/anim/yaml_resource.h"

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // Stable, so keys sharing a time keep their given order: between the ends, the curve arrives at
  // the first one's value and goes on from the last one's.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  float s = (time - a.time) / span;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor span. Keys (0,
  // 0) and (2, 10) with zero tangents give s = 0.5 at time 1, and 0.5 * 0 + 0.5 * 10 = 5.
  return h00 * a.value + h10 * span * a.out_tangent + h01 * b.value + h11 * span * b.in_tangent;
}

void FieldTraits<AnimationCurve>::Load(const YAML::Node& n, AnimationCurve& out, LoadContext& ctx) {
  if (n.IsMap()) CheckKeys(n, {"keys"}, "a curve", ctx);
  const YAML::Node list = n.IsMap() ? n["keys"] : n;
  if (!list.IsDefined() || !list.IsSequence()) {
    ctx.Error(n, "expected a curve: {keys: [[time, value, in, out], ...]} or the list of keys");
    return;
  }
  // Keys without tangents get theirs once all neighbours are known.
  std::vector<Keyframe> keys;
  std::vector<bool> given;
  bool ok = true;
  for (size_t i = 0; i < list.size(); ++i) {
    LoadContext::FieldScope scope(ctx, "[" + std::to_string(i) + "]");
    float v[4] = {0, 0, 0, 0};
    if (!field_detail::LoadFloats(list[i], v, 4, 2, ctx)) {
      ok = false;
      continue;
    }
    if (list[i].size() == 3) {
      ctx.Error(list[i], "a key is [time, value] or [time, value, in-tangent, out-tangent]");
      ok = false;
      continue;
    }
    // Strictly increasing times also keep the slope division below from dividing by zero.
    if (!keys.empty() && v[0] <= keys.back().time) {
      ctx.Error(list[i], "key times must increase");
      ok = false;
      continue;
    }
    keys.push_back({v[0], v[1], v[2], v[3]});
    given.push_back(list[i].size() == 4);
  }
  // The loop goes on past a bad key so that later ones are reported too; out then keeps its former
  // value.
  if (!ok) return;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (given[i]) continue;
    auto slope = [&](size_t a, size_t b) { return (keys[b].value - keys[a].value) / (keys[b].time - keys[a].time); };
    // [[0, 0], [1, 2], [3, 2]] gives the middle key in 2 and out 0. An end key uses its one slope
    // on both sides, a lone key 0.
    keys[i].in_tangent = i > 0 ? slope(i - 1, i) : (i + 1 < keys.size() ? slope(i, i + 1) : 0);
    keys[i].out_tangent = i + 1 < keys.size() ? slope(i, i + 1) : keys[i].in_tangent;
  }
  out = AnimationCurve(std::move(keys));
}

}  // namespace engine
