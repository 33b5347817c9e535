#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/backend/audio/voice_slots.h"
#include "engine/core/log.h"

namespace engine::backend {

// Plays sound through SDL_mixer: 44100 Hz stereo, one mixer channel per voice, as many
// channels as voices are in use. When no sound device opens it logs one warning and runs
// silent: clips still decode (from their headers) so their lengths are known, and the
// channels keep time as on any backend. One of these exists at a time (SDL_mixer's
// output is process-wide).
class SdlMixerAudioDevice : public AudioDevice {
 public:
  explicit SdlMixerAudioDevice(Log& log);
  ~SdlMixerAudioDevice() override;
  SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
  SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

  std::shared_ptr<const SoundData> Decode(const std::string& file, std::string* error) override;
  Voice Play(const std::shared_ptr<const SoundData>& sound, bool loop, float volume) override;
  void Stop(Voice voice) override;
  void Pause(Voice voice) override;
  void Resume(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  void SetMasterVolume(float volume) override;
  float master_volume() const override { return master_volume_; }
  void SetMuted(bool muted) override;
  bool muted() const override { return muted_; }
  bool silent() const override { return !open_; }

 private:
  struct Channel {
    float volume = 1;
  };
  void ApplyVolume(Voice voice, const Channel& channel);
  void ApplyVolumes();

  Log& log_;
  bool subsystem_ = false;
  bool open_ = false;
  int allocated_channels_ = 0;
  float master_volume_ = 1;
  bool muted_ = false;
  VoiceSlots<Channel> voices_;
};

}  // namespace engine::backend
