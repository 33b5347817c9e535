#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/component.h"

namespace engine {

// An audio channel: plays one clip at a time on a voice of the engine's audio device.
// The play position runs on real time, not the scaled frame time (sounds go on while a
// menu holds the game at time scale 0), and the engine keeps it on every backend, so a
// one-shot clip ends by itself after its length even where nothing is heard.
class AudioSource : public Component {
 public:
  static const ComponentType& StaticType();

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A different clip stops what is playing.
  void set_clip(std::shared_ptr<AudioClip> clip);
  bool loop() const { return loop_; }
  void set_loop(bool loop) { loop_ = loop; }
  float volume() const { return volume_; }
  void set_volume(float volume);
  bool play_on_enable() const { return play_on_enable_; }
  void set_play_on_enable(bool play) { play_on_enable_ = play; }

  // Starts the clip from its beginning (restarts it when it is playing already).
  void Play();
  // Holds the position; Resume goes on from there.
  void Pause();
  void Resume();
  // Ends playback; the position goes back to 0.
  void Stop();

  // Playing and not paused.
  bool IsPlaying() const { return playing_ && !paused_; }
  bool IsPaused() const { return playing_ && paused_; }
  // Play position in seconds.
  float time() const { return static_cast<float>(position_); }
  // The device voice it plays on; kNoVoice while stopped or on a silent device.
  Voice voice() const { return voice_; }

  // Moves the play position on by `real_seconds`, ending a one-shot clip at its end and
  // wrapping a looping one; the audio system calls it once a frame.
  void Advance(float real_seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StartVoice();

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool play_on_enable_ = false;

  bool playing_ = false;  // started and not yet stopped, paused or not
  bool paused_ = false;
  Voice voice_ = kNoVoice;
  bool voice_loops_ = false;  // what the voice was started with; `loop_` may change since
  double position_ = 0;
  long long started_frame_ = -1;  // the frame Play ran in, whose time it has not played
};

}  // namespace engine
