/*
 * Hashes the parameter name once at construction, so each entry into the state machine sets the
 * integer by its id.
 */
#include "game/screens/chara_behaviour.h"

#include "engine/engine.h"

WL_REGISTER_BEHAVIOUR(CharaBehaviour);

CharaBehaviour::CharaBehaviour() : hashRandom(engine::Animator::StringToHash("Random")) {}

void CharaBehaviour::OnStateMachineEnter(engine::Animator& animator, int /*state_machine_path_hash*/) {
  animator.SetInteger(hashRandom, animator.engine().random().Range(0, 100));
}
