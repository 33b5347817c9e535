/*
 * Drives one audio source and ramps its volume over time. Play or Stop with a positive time only
 * sets the ramp up; Update, called once per frame, moves it and ends a fade-out through Stop(0).
 * Both directions share one timer and one start volume, so starting a fade replaces the one that
 * is running.
 */
#include "game/sound/sound_player.h"

#include "engine/engine.h"

void SoundPlayer::Initialize(engine::AudioSource* source) {
  m_Source.Reset(source);
  m_Volume = 1;
}

void SoundPlayer::Play(std::shared_ptr<engine::AudioClip> clip, bool bLoop, float fadeinTime) {
  engine::AudioSource* source = m_Source.get();
  if (!source) return;
  source->Stop();
  source->set_clip(std::move(clip));
  source->set_loop(bLoop);
  if (fadeinTime > 0) {
    m_FadeTime = m_NowTime = fadeinTime;
    // Must be read before SetVolume(0), which overwrites m_Volume as well; the fade would
    // otherwise rise to silence.
    m_FadeStartVol = m_Volume;
    SetVolume(0);
    m_isFadein = true;
  } else {
    source->set_volume(m_Volume);
  }
  source->Play();
}

void SoundPlayer::Stop(float fadeoutTime) {
  if (fadeoutTime > 0) {
    m_FadeTime = m_NowTime = fadeoutTime;
    m_FadeStartVol = m_Volume;
    m_isFadein = false;
    return;
  }
  if (engine::AudioSource* source = m_Source.get()) {
    source->Stop();
    source->set_clip(nullptr);
  }
}

void SoundPlayer::SetVolume(float volume) {
  if (engine::AudioSource* source = m_Source.get()) source->set_volume(volume);
  m_Volume = volume;
}

bool SoundPlayer::IsPlay() const { return m_Source && m_Source->IsPlaying(); }

void SoundPlayer::Pause() {
  if (engine::AudioSource* source = m_Source.get()) source->Pause();
}

void SoundPlayer::Resume() {
  if (engine::AudioSource* source = m_Source.get()) source->Resume();
}

void SoundPlayer::Update() {
  if (m_NowTime <= 0) return;
  m_NowTime -= engine::Engine::Current().time().delta_time();
  if (m_isFadein) {
    if (m_NowTime < 0) {
      m_NowTime = 0;
      m_Volume = m_FadeStartVol;
    }
    // With a start volume of 0.8 and a fade of 2 seconds, 1.5 seconds left give 0.8 - 0.8 * 1.5 /
    // 2 = 0.2.
    SetVolume(m_FadeStartVol - m_FadeStartVol * m_NowTime / m_FadeTime);
    return;
  }
  // A fade-out that lands exactly on 0 ends here too: left at 0 it would count as no fade
  // and the silent clip would play on with the player's volume lost.
  if (m_NowTime > 0) {
    SetVolume(m_FadeStartVol * m_NowTime / m_FadeTime);
    return;
  }
  m_NowTime = 0;
  // The fade has driven m_Volume down, so the level from before it is put back for the next Play.
  // Only the field changes, so the clip does not jump back to full volume just before it stops.
  m_Volume = m_FadeStartVol;
  Stop(0);
}
