/*
 * Runs a controller's state machine for one object and turns the current state's time into
 * property writes and event calls. Bind copies the controller's parameters and is called before
 * parameters are touched, before Play and in every frame, so a swapped controller or a pending
 * reset takes effect first. Advance then takes a transition, moves the time on, applies the pose
 * and fires events. Setters, events and behaviours can re-enter this object, so each state entry
 * or reset raises entries_, and the loops compare it with the value they started from to know when
 * to stop.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/anim/string_hash.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/safe_call.h"
#include "engine/data/event_list.h"
#include "engine/data/type_builder.h"

namespace engine {

WL_REGISTER_COMPONENT(Animator, [](auto& t) {
  t.Field("controller", &Animator::controller);
  // The casts pick the by-name overload; the address of an overloaded method is ambiguous without
  // them.
  t.Op("SetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::SetTrigger));
  t.Op("ResetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::ResetTrigger));
  t.Op("Play", &Animator::Play);
  t.Op("SetEnabled", &Animator::SetEnabled);
});

namespace {

const char* KindName(ParameterKind kind) {
  switch (kind) {
    case ParameterKind::Trigger:
      return "trigger";
    case ParameterKind::Bool:
      return "bool";
    case ParameterKind::Int:
      return "int";
    case ParameterKind::Float:
      return "float";
  }
  return "?";
}

float ValueOf(const AnimatorParameter& p) {
  return p.kind == ParameterKind::Float ? p.float_value : static_cast<float>(p.int_value);
}

// If and IfNot look at int_value alone, where triggers and bools are kept as 0 or 1. The other
// modes compare as float, so ints beyond 2^24 may lose exactness.
bool Holds(const AnimatorCondition& c, const AnimatorParameter& p) {
  switch (c.mode) {
    case AnimatorCondition::Mode::If:
      return p.int_value != 0;
    case AnimatorCondition::Mode::IfNot:
      return p.int_value == 0;
    case AnimatorCondition::Mode::Equals:
      return ValueOf(p) == c.threshold;
    case AnimatorCondition::Mode::NotEqual:
      return ValueOf(p) != c.threshold;
    case AnimatorCondition::Mode::Greater:
      return ValueOf(p) > c.threshold;
    case AnimatorCondition::Mode::Less:
      return ValueOf(p) < c.threshold;
  }
  return false;
}

}  // namespace

int Animator::StringToHash(std::string_view text) { return engine::StringToHash(text); }

void Animator::OnEnable() {
  if (Bind() && state_ < 0) EnterStateMachine();
}

// Only marks the reset, since this may run inside a setter or event call of this animator's own
// frame. Interrupted sees the mark and ends that frame; Bind restarts once the animator is active
// again.
void Animator::OnDisable() { reset_pending_ = true; }

bool Animator::Bind() {
  if (bound_ != controller) {
    bound_ = controller;
    behaviours_.clear();
    for (size_t i = 0; bound_ && i < bound_->behaviours.size(); ++i) {
      // One slot per controller entry, even if Create gives null, so that index i means the same
      // behaviour in both lists.
      behaviours_.push_back(BehaviourRegistry::Get().Create(bound_->behaviours[i]));
    }
    Restart();
  } else if (reset_pending_ && IsActiveAndEnabled()) {
    Restart();
  }
  return bound_ != nullptr;
}

// Leaves the machine not entered, with parameters copied afresh so that writes don't alter the
// shared controller. Clearing the bindings makes object paths resolve again on next use, and
// raising entries_ stops a frame that is still under way.
void Animator::Restart() {
  parameters_ = bound_ ? bound_->parameters : std::vector<AnimatorParameter>();
  tracks_.clear();
  unreceived_events_.clear();
  state_ = -1;
  reset_pending_ = false;
  ++entries_;
}

void Animator::Warn(const std::string& message) const { Log::Global().Warning(Describe() + ": " + message); }

// Finds a parameter for reading or writing, or warns and returns null. The index found in bound_
// also fits parameters_, as that is a copy of the controller's list. The pointer holds only until
// the next Restart; name is empty for calls by hash and serves the messages alone.
AnimatorParameter* Animator::Parameter(int hash, const std::string& name, ParameterKind kind) {
  const std::string what = name.empty() ? "with hash " + std::to_string(hash) : "'" + name + "'";
  if (!Bind()) {
    Warn("no controller, so no parameter " + what);
    return nullptr;
  }
  int index = bound_->FindParameter(hash);
  if (index < 0) {
    Warn("controller '" + bound_->path + "' has no parameter " + what);
    return nullptr;
  }
  AnimatorParameter& p = parameters_[index];
  if (p.kind != kind) {
    Warn("parameter " + what + " is a " + KindName(p.kind) + ", not a " + KindName(kind));
    return nullptr;
  }
  return &p;
}

void Animator::Write(int hash, const std::string& name, ParameterKind kind, int int_value, float float_value) {
  if (AnimatorParameter* p = Parameter(hash, name, kind)) {
    p->int_value = int_value;
    p->float_value = float_value;
  }
}

void Animator::SetTrigger(const std::string& name) { Write(StringToHash(name), name, ParameterKind::Trigger, 1, 0); }
void Animator::SetTrigger(int hash) { Write(hash, {}, ParameterKind::Trigger, 1, 0); }
void Animator::ResetTrigger(const std::string& name) { Write(StringToHash(name), name, ParameterKind::Trigger, 0, 0); }
void Animator::ResetTrigger(int hash) { Write(hash, {}, ParameterKind::Trigger, 0, 0); }
void Animator::SetBool(const std::string& name, bool value) {
  Write(StringToHash(name), name, ParameterKind::Bool, value, 0);
}
void Animator::SetBool(int hash, bool value) { Write(hash, {}, ParameterKind::Bool, value, 0); }
void Animator::SetInteger(const std::string& name, int value) {
  Write(StringToHash(name), name, ParameterKind::Int, value, 0);
}
void Animator::SetInteger(int hash, int value) { Write(hash, {}, ParameterKind::Int, value, 0); }
void Animator::SetFloat(const std::string& name, float value) {
  Write(StringToHash(name), name, ParameterKind::Float, 0, value);
}
void Animator::SetFloat(int hash, float value) { Write(hash, {}, ParameterKind::Float, 0, value); }

bool Animator::GetBool(const std::string& name) {
  const AnimatorParameter* p = Parameter(StringToHash(name), name, ParameterKind::Bool);
  return p && p->int_value != 0;
}
bool Animator::GetBool(int hash) {
  const AnimatorParameter* p = Parameter(hash, {}, ParameterKind::Bool);
  return p && p->int_value != 0;
}
int Animator::GetInteger(const std::string& name) {
  const AnimatorParameter* p = Parameter(StringToHash(name), name, ParameterKind::Int);
  return p ? p->int_value : 0;
}
int Animator::GetInteger(int hash) {
  const AnimatorParameter* p = Parameter(hash, {}, ParameterKind::Int);
  return p ? p->int_value : 0;
}
float Animator::GetFloat(const std::string& name) {
  const AnimatorParameter* p = Parameter(StringToHash(name), name, ParameterKind::Float);
  return p ? p->float_value : 0;
}
float Animator::GetFloat(int hash) {
  const AnimatorParameter* p = Parameter(hash, {}, ParameterKind::Float);
  return p ? p->float_value : 0;
}

void Animator::Play(const std::string& state_name) {
  if (!Bind()) return Warn("no controller to play '" + state_name + "' in");
  int index = bound_->FindState(state_name);
  if (index < 0) return Warn("controller '" + bound_->path + "' has no state '" + state_name + "'");
  // Setting state_ before the machine was entered means OnEnable and Advance no longer enter it,
  // so the behaviours are not called. The next Advance checks transitions first and may leave this
  // state before its pose is applied.
  EnterState(index);
}

// Being const, this can't call Bind, so it treats a changed controller or a pending reset as
// having no state rather than using the outdated index.
const AnimatorState* Animator::CurrentState() const {
  if (!bound_ || bound_ != controller || reset_pending_ || state_ < 0) return nullptr;
  return &bound_->states[state_];
}

int Animator::GetCurrentStateFullPathHash() const {
  const AnimatorState* state = CurrentState();
  return state ? state->full_path_hash : 0;
}

bool Animator::IsInState(std::string_view name) const { return CurrentState() && bound_->FindState(name) == state_; }

const std::string& Animator::current_state_name() const {
  static const std::string kNone;
  const AnimatorState* state = CurrentState();
  return state ? state->name : kNone;
}

float Animator::normalized_time() const {
  const AnimatorState* state = CurrentState();
  if (!state) return 0;
  const float length = state->clip ? state->clip->length : 0;
  // Not clamped for clips played once either: a length of 0.5 at state time 1.25 gives 2.5.
  return length > 0 ? static_cast<float>(state_time_ / length) : 1.0f;
}

void Animator::EnterState(int state) {
  state_ = state;
  state_time_ = 0;
  at_start_ = true;
  ++entries_;
}

void Animator::EnterStateMachine() {
  const std::shared_ptr<const AnimatorController> machine = bound_;
  for (size_t i = 0; i < behaviours_.size() && bound_ == machine; ++i) {
    StateMachineBehaviour* behaviour = behaviours_[i].get();
    if (!behaviour) continue;
    SafeCall(Describe() + " behaviour " + machine->behaviours[i],
             [&] { behaviour->OnStateMachineEnter(*this, machine->layer_hash); });
  }
  // A behaviour may have caused a rebind to another controller; state_ is then -1 and the new
  // machine is entered by a later call.
  if (bound_ != machine || !bound_) return;
  int target = bound_->default_state;
  // Tested after the behaviours ran, so parameters they set already count in choosing the entry
  // state.
  for (const AnimatorTransition& t : bound_->transitions) {
    if (t.from != AnimatorTransition::kEntry || !ConditionsHold(t)) continue;
    Consume(t);
    target = t.to;
    break;
  }
  EnterState(target);
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
  // Uses the time reached before this frame's step. With exit time 0.75 and a clip of length 2,
  // the transition is open from state time 1.5 on; without a clip the normalized time is 1 at
  // once.
  if (transition.exit_time && normalized_time() < *transition.exit_time) return false;
  for (const AnimatorCondition& c : transition.conditions) {
    if (!Holds(c, parameters_[c.parameter])) return false;
  }
  return true;
}

// Called only for the transition taken, so a trigger tested by one that failed stays set for later
// frames.
void Animator::Consume(const AnimatorTransition& transition) {
  for (const AnimatorCondition& c : transition.conditions) {
    AnimatorParameter& p = parameters_[c.parameter];
    if (p.kind == ParameterKind::Trigger) p.int_value = 0;
  }
}

void Animator::TakeTransition() {
  for (int from : {AnimatorTransition::kAnyState, state_}) {
    for (const AnimatorTransition& t : bound_->transitions) {
      if (t.from != from) continue;
      // Without this, a condition that stays true would restart the current state every frame.
      if (from == AnimatorTransition::kAnyState && t.to == state_ && !t.to_self) continue;
      if (!ConditionsHold(t)) continue;
      Consume(t);
      if (t.to == AnimatorTransition::kExit) {
        EnterStateMachine();
      } else {
        EnterState(t.to);
      }
      // Leaves at once, since entering the machine may have replaced bound_, whose list is being
      // walked.
      return;
    }
  }
}

// Resolves a clip's tracks once and keeps the result until Restart, skipped tracks included. Their
// warnings therefore don't repeat each frame, and a child added later is not picked up before
// then.
Animator::BoundTracks Animator::TracksFor(const AnimationClip& clip) {
  BoundTracks& slot = tracks_[&clip];
  if (slot) return slot;
  auto bound = std::make_shared<std::vector<BoundTrack>>();
  for (const AnimationTrack& track : clip.tracks) {
    const std::string where = "clip '" + clip.path + "' line " + std::to_string(track.line);
    GameObject* target = track.path.empty() ? &game_object() : game_object().FindChild(track.path);
    if (!target) {
      Warn(where + ": no object '" + track.path + "' under " + game_object().Path() + "; track skipped");
      continue;
    }
    PropertySetter setter = track.property->bind(*target);
    if (std::visit([](const auto& set) { return !set; }, setter)) {
      Warn(where + ": '" + target->Path() + "' has nothing for " + track.property->name + "; track skipped");
      continue;
    }
    bound->push_back({&track, std::move(setter)});
  }
  slot = bound;
  return slot;
}

bool Animator::Interrupted(unsigned entry) const {
  return entries_ != entry || reset_pending_ || !IsActiveAndEnabled();
}

void Animator::ApplyPose(const AnimationClip& clip, unsigned entry) {
  const float time = clip.ClipTime(state_time_);
  // The local shared pointer keeps the list alive if a setter leads to a Restart that clears
  // tracks_.
  BoundTracks tracks = TracksFor(clip);
  for (const BoundTrack& bound : *tracks) {
    bound.track->Apply(bound.setter, time);
    if (Interrupted(entry)) return;
  }
}

void Animator::FireEvents(const AnimationClip& clip, double from, double to, bool from_start, unsigned entry) {
  // The window excludes its start, because the frame before already covered that instant; only a
  // state's first frame includes it, so that an event at 0 fires.
  auto due = [&](double at) { return (from_start ? at >= from : at > from) && at <= to; };
  // A looping clip passes its events once per cycle; a clip played once only in its first.
  const double length = clip.length;
  const bool loop = clip.loop && length > 0;
  // With length 1, a step from 0.9 to 2.2 visits cycles 0, 1 and 2, so an event at time 0 fires at
  // 1 and at 2.
  for (double cycle = loop ? std::floor(from / length) : 0; cycle * length <= to; ++cycle) {
    for (const AnimationEvent& event : clip.events) {
      if (!due(event.time + cycle * length)) continue;
      if (!CallOperation(game_object(), event.call, event.arg) && unreceived_events_.insert(&event).second) {
        Warn("clip '" + clip.path + "' line " + std::to_string(event.line) + ": nothing on " + game_object().Path() +
             " takes " + event.call);
      }
      // An event that switches or stops the state drops the later events of this frame.
      if (Interrupted(entry)) return;
    }
    if (!loop) return;
  }
}

void Animator::Advance(float dt) {
  if (dt <= 0 || !Bind()) return;
  // Callbacks may replace the controller; the one running stays alive until the frame ends.
  const std::shared_ptr<const AnimatorController> running = bound_;
  if (state_ < 0) EnterStateMachine();
  // Still -1 if a behaviour swapped the controller during entry; the new one waits for the next
  // frame.
  if (state_ < 0) return;
  TakeTransition();
  // An Exit transition runs behaviours, which may do the same; past this check state_ is a valid
  // index into running->states.
  if (state_ < 0 || bound_ != running || reset_pending_) return;
  // Taken after the transition, so that this frame's own state change doesn't count as an
  // interruption.
  const unsigned entry = entries_;
  const AnimatorState& state = running->states[state_];
  const double from = state_time_;
  const bool from_start = at_start_;
  // A state entered in this frame gets the whole step: dt 0.1 at speed 2 moves it from 0 to 0.2,
  // and the next frame covers events after 0.2 up to 0.4.
  state_time_ += static_cast<double>(dt) * state.speed;
  // Cleared before any setter or event runs; done later, it would wipe the flag of a state entered
  // by one of them.
  at_start_ = false;
  if (!state.clip) return;
  const std::shared_ptr<AnimationClip> clip = state.clip;
  ApplyPose(*clip, entry);
  if (!Interrupted(entry)) FireEvents(*clip, from, state_time_, from_start, entry);
}

}  // namespace engine
