/*
 * Loads animation clips from YAML and evaluates their tracks at a given time. FromData checks the
 * keys, reads tracks and then events, sorts the events and derives the length, reporting problems
 * to the LoadContext and carrying on, so one pass can show several errors. A faulty event, or a
 * track without usable keys, is left out of the clip. At play time ClipTime maps the elapsed time
 * into the clip, and Apply writes a track's value at that time through a setter bound from the
 * track's property.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/anim/yaml_resource.h"
#include "engine/data/data_error.h"
#include "engine/data/field_traits.h"
#include "engine/resources/resources.h"

namespace engine {

// The setter must come from this track's own property: std::get throws when the variant holds
// another kind. It must not be empty either, as binding to an object without a picture can leave
// it.
void AnimationTrack::Apply(const PropertySetter& setter, float time) const {
  switch (property->kind) {
    case PropertyKind::Float:
      std::get<FloatSetter>(setter)(curve.Evaluate(time));
      break;
    case PropertyKind::Sprite:
      std::get<SpriteSetter>(setter)(StepValue(sprites, time));
      break;
    case PropertyKind::Bool:
      std::get<BoolSetter>(setter)(StepValue(flags, time));
      break;
  }
}

float AnimationClip::ClipTime(double play_time) const {
  // Also keeps a zero length away from fmod, which would return NaN.
  if (length <= 0) return 0;
  // With a length of 2, a play time of 5.5 gives 1.5 in a loop and 2 otherwise; exactly 2 wraps to
  // 0 in a loop. The remainder is taken in double so that a long-running loop keeps its precision.
  if (loop) return static_cast<float>(std::fmod(play_time, static_cast<double>(length)));
  return static_cast<float>(std::min(play_time, static_cast<double>(length)));
}

namespace {

const std::vector<std::string> kClipKeys = {"length", "loop", "tracks", "events"};
const std::vector<std::string> kTrackKeys = {"path", "property", "keys"};
const std::vector<std::string> kEventKeys = {"time", "call", "arg"};

// Step keys [[time, value], ...] with increasing times; `value` reads one value.
template <class V, class ReadValue>
bool LoadStepKeys(const YAML::Node& list, std::vector<StepKey<V>>& out, LoadContext& ctx, ReadValue read_value) {
  // Good keys are added to `out` even when others fail, but one bad key makes the result false,
  // and LoadTrack then drops the whole track. Bad keys are skipped rather than ending the loop, so
  // each gets its own message.
  if (!list.IsSequence() || list.size() == 0) {
    ctx.Error(list, "expected a list of keys [[time, value], ...]");
    return false;
  }
  bool ok = true;
  for (size_t i = 0; i < list.size(); ++i) {
    LoadContext::FieldScope scope(ctx, "[" + std::to_string(i) + "]");
    const YAML::Node key = list[i];
    if (!key.IsSequence() || key.size() != 2) {
      ctx.Error(key, "expected a key [time, value]");
      ok = false;
      continue;
    }
    double time = 0;
    StepKey<V> step;
    if (!field_detail::LoadFloat(key[0], time, ctx) || !read_value(key[1], step.value)) {
      ok = false;
      continue;
    }
    step.time = static_cast<float>(time);
    // Compared after narrowing to float, so two times that differ only in double precision count
    // as equal and are refused. The comparison is with the last accepted key: for times 0, 2, 1, 3
    // only the 1 is refused.
    if (!out.empty() && step.time <= out.back().time) {
      ctx.Error(key[0], "key times must increase");
      ok = false;
      continue;
    }
    out.push_back(std::move(step));
  }
  return ok;
}

// Far beyond any clip of the game; aliases repeating a long track stop here.
constexpr size_t kMaxKeysPerClip = 100000;

// The number of keys under `keys`, in either curve form.
size_t KeyCount(const YAML::Node& keys) {
  // A curve is either a bare list or a map with the list under "keys". Anything else counts as 0
  // and is left for the reader of the keys to judge.
  const YAML::Node list = keys.IsMap() ? keys["keys"] : keys;
  return list.IsDefined() && list.IsSequence() ? list.size() : 0;
}

// Adds the track to the clip only at the very end, so every early return leaves the clip without
// it. `keys_used` is shared by all tracks of one clip.
void LoadTrack(const YAML::Node& n, AnimationClip& clip, LoadContext& ctx, size_t& keys_used) {
  if (!n.IsMap()) {
    ctx.Error(n, "expected a track {path, property, keys}");
    return;
  }
  CheckKeys(n, kTrackKeys, "a track", ctx);
  AnimationTrack track;
  // yaml-cpp counts lines from 0.
  track.line = n.Mark().line + 1;
  if (const YAML::Node path = n["path"]) field_detail::LoadText(path, track.path, ctx);
  const YAML::Node property = n["property"];
  std::string name;
  if (!property || !field_detail::LoadText(property, name, ctx) || name.empty()) {
    ctx.Error(property ? property : n, "a track needs a property");
    return;
  }
  track.property = FindAnimatedProperty(name);
  if (!track.property) {
    std::string hint = SuggestName(name, AnimatedPropertyNames());
    ctx.Error(property, "unknown property '" + name + "'" + (hint.empty() ? "" : "; " + hint));
    return;
  }
  const YAML::Node keys = n["keys"];
  if (!keys) {
    ctx.Error(n, "a track needs keys");
    return;
  }
  LoadContext::FieldScope scope(ctx, "keys");
  const size_t key_count = KeyCount(keys);
  // Counted before any key is read, so an oversized track costs no loading. With 60,000 keys used,
  // a track of 50,000 goes over the limit: it is reported and the counter becomes 100,001. Every
  // later track then fails this test too, but the counter above the limit keeps it silent.
  if (keys_used + key_count > kMaxKeysPerClip) {
    // Reported once; every later track is skipped.
    if (keys_used <= kMaxKeysPerClip) {
      ctx.Error(keys, "more than " + std::to_string(kMaxKeysPerClip) + " keys in one clip");
    }
    keys_used = kMaxKeysPerClip + 1;
    return;
  }
  keys_used += key_count;
  bool ok = false;
  switch (track.property->kind) {
    case PropertyKind::Float: {
      const YAML::Node list = keys.IsMap() ? keys["keys"] : keys;
      // An empty list gets its own message here and never reaches the curve loader.
      if (list.IsDefined() && list.IsSequence() && list.size() == 0) {
        ctx.Error(keys, "a track needs at least one key");
        break;
      }
      FieldTraits<AnimationCurve>::Load(keys, track.curve, ctx);
      // Judged by whether the curve holds anything, not by the loader's result, unlike the step
      // tracks, where a single bad key drops the track.
      ok = !track.curve.empty();
      break;
    }
    case PropertyKind::Sprite:
      ok = LoadStepKeys(keys, track.sprites, ctx, [&](const YAML::Node& v, std::shared_ptr<Sprite>& sprite) {
        std::string sprite_path;
        if (!field_detail::LoadText(v, sprite_path, ctx)) return false;
        if (sprite_path.empty()) return true;  // no picture from this key on
        std::string error;
        // Without resources in the context no sprite can be loaded, so a non-empty path is then
        // reported as a missing sprite.
        sprite = ctx.resources() ? ctx.resources()->Load<Sprite>(sprite_path, &error) : nullptr;
        if (!sprite) ctx.Error(v, error.empty() ? "no sprite '" + sprite_path + "'" : error);
        return sprite != nullptr;
      });
      break;
    case PropertyKind::Bool:
      ok = LoadStepKeys(keys, track.flags, ctx,
                        [&](const YAML::Node& v, bool& flag) { return field_detail::LoadBool(v, flag, ctx); });
      break;
  }
  if (ok) clip.tracks.push_back(std::move(track));
}

// Events call operations by name on whatever the animated object carries, so the name is
// checked against every registered type; the argument must fit at least one of them.
bool CheckEventCall(const YAML::Node& call_node, const std::string& call, bool has_arg, LoadContext& ctx) {
  std::vector<std::string> names;
  const OpInfo* same_name = nullptr;
  for (const ComponentType* type : Registry::Get().All()) {
    for (const OpInfo& op : type->ops) {
      names.push_back(op.name);
      if (op.name != call) continue;
      // One fitting operation on any type is enough. The object that will receive the event is not
      // known at load time, so this does not prove that it has the operation.
      if (op.arg == (has_arg ? ArgKind::Int : ArgKind::None)) return true;
      same_name = &op;
    }
  }
  // Nothing fitted, so the message depends on how close it came. An operation without an argument
  // can only end up here when the event passes one; the last case covers both a missing int and an
  // argument of another kind. With several namesakes, the last one seen decides the message.
  if (!same_name) {
    std::string hint = SuggestName(call, names);
    ctx.Error(call_node, "unknown operation '" + call + "'" + (hint.empty() ? "" : "; " + hint));
  } else if (same_name->arg == ArgKind::None) {
    ctx.Error(call_node, "operation '" + call + "' takes no argument");
  } else {
    ctx.Error(call_node, "operation '" + call + "' takes a " + ArgKindName(same_name->arg) +
                             " argument; animation events pass no argument or one int (arg)");
  }
  return false;
}

void LoadEvent(const YAML::Node& n, AnimationClip& clip, LoadContext& ctx) {
  if (!n.IsMap()) {
    ctx.Error(n, "expected an event {time, call, arg}");
    return;
  }
  CheckKeys(n, kEventKeys, "an event", ctx);
  AnimationEvent event;
  event.line = n.Mark().line + 1;
  double time = 0;
  const YAML::Node time_node = n["time"];
  if (!time_node) {
    ctx.Error(n, "an event needs a time");
    return;
  }
  if (!field_detail::LoadFloat(time_node, time, ctx)) return;
  if (time < 0) {
    ctx.Error(time_node, "an event's time cannot be negative");
    return;
  }
  event.time = static_cast<float>(time);
  const YAML::Node call = n["call"];
  if (!call || !field_detail::LoadText(call, event.call, ctx) || event.call.empty()) {
    ctx.Error(call ? call : n, "an event needs the operation it calls (call)");
    return;
  }
  const YAML::Node arg = n["arg"];
  // "arg:" with nothing after it reads as null and counts as no argument, whereas an explicit 0 is
  // passed on as an argument.
  const bool has_arg = arg && !arg.IsNull();
  if (has_arg) {
    long long value = 0;
    // The bounds passed here are those of int, so the cast below cannot lose digits.
    if (!field_detail::LoadInt(arg, value, ctx, INT_MIN, INT_MAX)) return;
    event.arg = static_cast<int>(value);
  }
  if (!CheckEventCall(call, event.call, has_arg, ctx)) return;
  clip.events.push_back(std::move(event));
}

// The latest key or event time, or 0 for a clip with neither. Step keys are in increasing order,
// so the last one suffices; events are all compared, which makes this independent of their order.
float LastTime(const AnimationClip& clip) {
  float last = 0;
  for (auto& track : clip.tracks) {
    last = std::max(last, track.curve.end_time());
    if (!track.sprites.empty()) last = std::max(last, track.sprites.back().time);
    if (!track.flags.empty()) last = std::max(last, track.flags.back().time);
  }
  for (auto& event : clip.events) last = std::max(last, event.time);
  return last;
}

}  // namespace

// Null only when the root is not a map. Otherwise a clip comes back even if errors were reported,
// so a caller that needs a valid clip must look at the context's errors too.
std::shared_ptr<AnimationClip> AnimationClip::FromData(const std::string& path, const YAML::Node& root,
                                                       LoadContext& ctx) {
  if (!root.IsMap()) {
    ctx.Error(root, "expected an animation clip {length, loop, tracks, events}");
    return nullptr;
  }
  CheckKeys(root, kClipKeys, "an animation clip", ctx);
  auto clip = std::make_shared<AnimationClip>();
  clip->path = path;
  if (const YAML::Node loop = root["loop"]) field_detail::LoadBool(loop, clip->loop, ctx);
  size_t keys_used = 0;
  ForEachListEntry(root, "tracks", ctx, [&](const YAML::Node& n) { LoadTrack(n, *clip, ctx, keys_used); });
  ForEachListEntry(root, "events", ctx, [&](const YAML::Node& n) { LoadEvent(n, *clip, ctx); });
  // A stable sort, so events at the same time keep their order in the file. It must run before the
  // length check below, which takes the last event as the latest.
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  // The default when the file gives no length: keys up to 1.5 s and an event at 2 s make 2 s.
  // Tracks and events therefore have to be loaded first.
  clip->length = LastTime(*clip);
  if (const YAML::Node length = root["length"]) {
    double value = 0;
    if (field_detail::LoadFloat(length, value, ctx)) {
      if (value < 0) {
        ctx.Error(length, "a clip's length cannot be negative");
      } else if (!clip->events.empty() && clip->events.back().time > value) {
        ctx.Error(length, "an event at " + std::to_string(clip->events.back().time) + " s lies after the end");
      }
      clip->length = static_cast<float>(value);
    }
  }
  // Checked last, when the length is final, whether stated or derived. ClipTime would hold such a
  // clip at 0 instead of repeating it.
  if (clip->loop && clip->length <= 0) ctx.Error(root, "a looping clip needs a length above 0");
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::LoadResource(Resources& resources, const std::string& path,
                                                           std::string* error) {
  return LoadYamlResource<AnimationClip>(resources, path, kExtension, error);
}

}  // namespace engine
