/*
 * Starts a sound effect through the sound manager when the component is enabled, or later if
 * something holds it back. OnEnable either plays at once, leaves a positive wait for OnUpdate to
 * count down, or sets a retry flag for OnFirstFrame when the clip or the manager is missing.
 * PlaySE keeps the player it gets back, and OnUpdate watches that player to learn when the sound
 * has ended.
 */
#include "game/sound/sound_play_event.h"

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/sound/sound_manager.h"

WL_REGISTER_COMPONENT(SoundPlayEvent, [](auto& t) {
  t.Field("m_AudioClip", &SoundPlayEvent::m_AudioClip);
  t.Field("m_IsLoop", &SoundPlayEvent::m_IsLoop);
  t.Field("m_FadeInTime", &SoundPlayEvent::m_FadeInTime);
  t.Field("m_StartWaitTime", &SoundPlayEvent::m_StartWaitTime);
  t.Field("m_IsDestroy", &SoundPlayEvent::m_IsDestroy);
  t.Op("PlaySE", &SoundPlayEvent::PlaySE);
});

void SoundPlayEvent::OnEnable() {
  if (m_AudioClip && SoundManager::Instance()) {
    if (!(m_StartWaitTime > 0)) PlaySE();
    return;
  }
  m_IsNotFindSoundManager = true;
}

void SoundPlayEvent::OnFirstFrame() {
  if (m_IsNotFindSoundManager) PlaySE();
}

void SoundPlayEvent::PlaySE() {
  if (m_AudioClip) {
    if (SoundManager* manager = SoundManager::Instance()) {
      m_SoundPlayer = manager->PlaySE(m_AudioClip, m_IsLoop, m_FadeInTime);
    }
  }
  m_IsNotFindSoundManager = false;
}

void SoundPlayEvent::OnUpdate() {
  // The player test keeps the object alive during its first start wait, when nothing has been
  // played yet.
  if (m_IsDestroy && m_SoundPlayer && !m_SoundPlayer->IsPlay()) engine().scenes().Destroy(&game_object());
  if (m_StartWaitTime > 0) {
    m_StartWaitTime -= engine().time().delta_time();
    // Ends at 0 as well: a wait that lands exactly on 0 would otherwise never play.
    if (m_StartWaitTime <= 0) {
      m_StartWaitTime = 0;
      PlaySE();
    }
  }
}

void SoundPlayEvent::OnDisable() {
  if (!m_AudioClip) return;
  if (SoundManager* manager = SoundManager::Instance()) manager->StopSE(m_AudioClip->name());
}
