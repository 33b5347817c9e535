/*
 * Keeps the play state of one clip and mirrors it onto a device voice. Play resets through Stop
 * and then starts a voice, Pause and Resume flip a flag and pass the call on, and Advance moves
 * the position and decides when a one-shot clip ends. The device is not asked whether a sound has
 * finished, so the state runs on even when the voice is kNoVoice.
 */
#include "engine/audio/audio_source.h"

#include <cmath>

#include "engine/data/type_builder.h"
#include "engine/engine.h"

namespace engine {

WL_REGISTER_COMPONENT(AudioSource, [](auto& t) {
  t.Field("clip", &AudioSource::clip_);
  t.Field("loop", &AudioSource::loop_);
  t.Field("volume", &AudioSource::volume_);
  t.Field("playOnEnable", &AudioSource::play_on_enable_);
  t.Op("Play", &AudioSource::Play);
  t.Op("Pause", &AudioSource::Pause);
  t.Op("Resume", &AudioSource::Resume);
  t.Op("Stop", &AudioSource::Stop);
});

void AudioSource::set_clip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again leaves it playing; a different one must stop first, or the old
  // voice and position would carry over to it.
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::set_volume(float volume) {
  volume_ = ClampVolume(volume);
  engine().audio().SetVolume(voice_, volume_);
}

void AudioSource::Play() {
  // Comes before the checks, so a refused Play still ends what was playing.
  Stop();
  if (!IsActiveAndEnabled()) {
    engine().log().Warning("cannot play " + Describe() + ": it is disabled or its object is inactive");
    return;
  }
  if (!clip_) return;
  playing_ = true;
  // A sound started during a frame has not played any of that frame's time yet.
  started_frame_ = engine().time().frame_count();
  StartVoice();
}

void AudioSource::Pause() {
  if (!IsPlaying()) return;
  paused_ = true;
  engine().audio().Pause(voice_);
}

void AudioSource::Resume() {
  if (!IsPaused()) return;
  paused_ = false;
  engine().audio().Resume(voice_);
}

void AudioSource::Stop() {
  engine().audio().Stop(voice_);
  voice_ = kNoVoice;
  playing_ = false;
  paused_ = false;
  position_ = 0;
}

void AudioSource::Advance(float real_seconds) {
  if (!playing_ || paused_ || engine().time().frame_count() == started_frame_) return;

  position_ += real_seconds;
  const double length = clip_->data()->length();
  if (position_ < length) return;
  if (!loop_) {
    Stop();
    return;
  }
  // Keeps the overshoot: 2.5 s into a 2 s clip becomes 0.5. A zero length must not reach fmod,
  // which would give NaN.
  position_ = length > 0 ? std::fmod(position_, length) : 0;
  // Looping was switched on while a one-shot voice played: that voice has run out.
  if (!voice_loops_) {
    engine().audio().Stop(voice_);
    StartVoice();
  }
}

void AudioSource::OnEnable() {
  if (play_on_enable_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::StartVoice() {
  voice_loops_ = loop_;
  voice_ = engine().audio().Play(clip_->data(), voice_loops_, volume_);
}

}  // namespace engine
