#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"

// One audio channel with timed linear fades of its volume. Not a component: the sound
// manager owns the players and advances their fades from its own per-frame update, with
// the scaled frame time, so fades stand still while the game is paused.
class SoundPlayer {
 public:
  // Attaches the channel; the player's volume starts at full.
  void Initialize(engine::AudioSource* source);

  // A positive fade-in starts silent and rises to the volume set before the call. Without
  // one, a fade-out that is still running goes on and ends the new clip too.
  void Play(std::shared_ptr<engine::AudioClip> clip, bool bLoop, float fadeinTime);
  // A positive fade-out lets the clip play on while it falls; otherwise stops at once and
  // removes the clip.
  void Stop(float fadeoutTime);
  // The channel's volume and the player's.
  void SetVolume(float volume);
  bool IsPlay() const;
  // Pausing leaves a running fade alone.
  void Pause();
  void Resume();
  // Advances the fade by one frame.
  void Update();

  engine::AudioSource* source() const { return m_Source.get(); }
  void set_source(engine::AudioSource* source) { m_Source.Reset(source); }
  float volume() const { return m_Volume; }
  // Only records the volume, which the next Play without fade-in gives the channel;
  // SetVolume changes what is heard now.
  void set_volume(float volume) { m_Volume = volume; }

 private:
  engine::Ref<engine::AudioSource> m_Source;
  float m_FadeTime = 0;
  float m_FadeStartVol = 0;  // what a fade-in rises to, or a fade-out falls from
  float m_NowTime = 0;       // time left in the fade; none runs at 0 or less
  float m_Volume = 1;
  bool m_isFadein = false;
};
