#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/component.h"

namespace engine {

// Plays an animator controller on its object. Its run:
// - It enters the state machine when it first runs with a controller (when it becomes
//   active-and-enabled, or in its first animation frame once a controller is set): the
//   controller's behaviours get OnStateMachineEnter, then the first Entry transition whose
//   conditions hold picks the state, else the default state.
// - Every animation frame with a positive scaled frame time: at most one transition
//   (Any State ones first, then the current state's, in data order; the triggers it
//   tests are consumed; a transition to Exit enters the machine again), then the state's
//   time advances by the frame time times its speed, its clip's tracks are applied and
//   the events its clip time passed are called. A frame time of 0 (time scale 0) freezes
//   it entirely.
// - When it stops being active-and-enabled it is reset: when it runs again, its parameters
//   are back at their defaults (values set while it was stopped are dropped too) and it
//   enters the machine afresh.
// Play(state) jumps into a state at its start without passing the entry.
class Animator : public Component {
 public:
  static const ComponentType& StaticType();

  std::shared_ptr<AnimatorController> controller;

  static int StringToHash(std::string_view text);

  // Parameters by name or by StringToHash(name). An unknown name or a parameter of
  // another kind logs a warning and changes nothing (getters then give false / 0).
  void SetTrigger(const std::string& name);
  void SetTrigger(int hash);
  void ResetTrigger(const std::string& name);
  void ResetTrigger(int hash);
  void SetBool(const std::string& name, bool value);
  void SetBool(int hash, bool value);
  bool GetBool(const std::string& name);
  bool GetBool(int hash);
  void SetInteger(const std::string& name, int value);
  void SetInteger(int hash, int value);
  int GetInteger(const std::string& name);
  int GetInteger(int hash);
  void SetFloat(const std::string& name, float value);
  void SetFloat(int hash, float value);
  float GetFloat(const std::string& name);
  float GetFloat(int hash);

  // Jumps into the state (by name or "Base Layer.<name>") at its start.
  void Play(const std::string& state_name);

  // The current state of layer 0; nothing (0, false, "") before the machine is entered
  // and while the animator is stopped.
  int GetCurrentStateFullPathHash() const;
  bool IsInState(std::string_view name) const;
  const std::string& current_state_name() const;
  // The state's time over its clip's length; grows past 1 as a looping clip repeats. A
  // state without a clip reads 1.
  float normalized_time() const;

  // One animation frame of `dt` scaled seconds (the animation system calls it).
  void Advance(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct BoundTrack {
    const AnimationTrack* track;
    PropertySetter setter;
  };
  using BoundTracks = std::shared_ptr<const std::vector<BoundTrack>>;

  // Takes up a changed controller (fresh parameters, behaviours and bindings) and carries
  // out a pending reset once running again. Returns whether there is a controller.
  bool Bind();
  void Restart();
  AnimatorParameter* Parameter(int hash, const std::string& name, ParameterKind kind);
  void Write(int hash, const std::string& name, ParameterKind kind, int int_value, float float_value);
  const AnimatorState* CurrentState() const;
  void EnterStateMachine();
  void EnterState(int state);
  bool ConditionsHold(const AnimatorTransition& transition) const;
  void Consume(const AnimatorTransition& transition);
  void TakeTransition();
  BoundTracks TracksFor(const AnimationClip& clip);
  void ApplyPose(const AnimationClip& clip, unsigned entry);
  void FireEvents(const AnimationClip& clip, double from, double to, bool from_start, unsigned entry);
  // A callback switched the state, rebound or stopped the animator: the rest of the
  // frame's work belongs to a state that is no longer current.
  bool Interrupted(unsigned entry) const;
  void Warn(const std::string& message) const;

  // Held, so a controller replaced meanwhile is never mistaken for a new one at its address.
  std::shared_ptr<const AnimatorController> bound_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours_;
  // Shared, so a callback that clears them cannot pull them from under a running loop.
  std::map<const AnimationClip*, BoundTracks> tracks_;
  std::set<const AnimationEvent*> unreceived_events_;  // warned once each
  // The current state; -1 before the machine is entered.
  int state_ = -1;
  // Seconds since the state was entered, times its speed.
  double state_time_ = 0;
  // Events at the state's very start are still due.
  bool at_start_ = true;
  // Stopped since it last ran.
  bool reset_pending_ = false;
  // Counts state entries and resets.
  unsigned entries_ = 0;
};

}  // namespace engine
