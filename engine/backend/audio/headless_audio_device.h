#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/backend/audio/voice_slots.h"
#include "engine/core/log.h"

namespace engine::backend {

// What a headless voice was last told; nothing is mixed.
struct HeadlessVoice {
  std::shared_ptr<const SoundData> sound;
  bool loop = false;
  float volume = 1;
  bool paused = false;
};

// An audio device without output, for tests and scripted runs. It reads clip lengths
// from the files' headers (WAV and Ogg Vorbis) and records what each voice was asked to
// do, so tests can check what would be heard; the channels keep time themselves.
class HeadlessAudioDevice : public AudioDevice {
 public:
  explicit HeadlessAudioDevice(Log& log);

  std::shared_ptr<const SoundData> Decode(const std::string& file, std::string* error) override;
  Voice Play(const std::shared_ptr<const SoundData>& sound, bool loop, float volume) override;
  void Stop(Voice voice) override;
  void Pause(Voice voice) override;
  void Resume(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  void SetMasterVolume(float volume) override { master_volume_ = ClampVolume(volume); }
  float master_volume() const override { return master_volume_; }
  void SetMuted(bool muted) override { muted_ = muted; }
  bool muted() const override { return muted_; }
  bool silent() const override { return true; }

  // nullptr once the voice is stopped.
  const HeadlessVoice* voice(Voice voice) const { return voices_.Find(voice); }
  // The voice's volume as it would come out: its own times the master volume; 0 when
  // it is paused or stopped or the device is muted.
  float heard_volume(Voice voice) const;
  size_t voices_in_use() const { return voices_.in_use(); }

 private:
  float master_volume_ = 1;
  bool muted_ = false;
  VoiceSlots<HeadlessVoice> voices_;
};

}  // namespace engine::backend
