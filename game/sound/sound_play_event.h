#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "game/sound/sound_player.h"

// Plays one effect when its object becomes active, after an optional start wait, and
// stops that clip on every effect channel when the object becomes inactive. Can destroy
// its object once a one-shot effect has ended.
class SoundPlayEvent : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  // Plays the effect now through the sound manager.
  void PlaySE();

  std::shared_ptr<engine::AudioClip> m_AudioClip;
  bool m_IsLoop = false;
  float m_FadeInTime = 0;
  float m_StartWaitTime = 0;  // consumed once: a later activation plays at once
  bool m_IsDestroy = false;

 protected:
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  bool m_IsNotFindSoundManager = false;  // nothing could play when enabled: retry before the first frame
  std::shared_ptr<SoundPlayer> m_SoundPlayer;
};
