/*
 * Hands a clip to the sound manager, or stays silent when either is absent.
 */
#include "game/room/play_effect.h"

#include "game/sound/sound_manager.h"

void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!clip) return;
  if (SoundManager* manager = SoundManager::Instance()) manager->PlaySE(clip, 0.0f);
}
