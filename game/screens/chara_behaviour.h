#pragma once

#include "engine/anim/animator.h"
#include "engine/anim/state_machine_behaviour.h"

// On the cat's animation state machine: each entry into the machine draws a fresh
// "Random" (0 to 99), so the controller's transitions can vary the idle animation.
class CharaBehaviour : public engine::StateMachineBehaviour {
 public:
  CharaBehaviour();
  void OnStateMachineEnter(engine::Animator& animator, int state_machine_path_hash) override;

 private:
  int hashRandom;
};
