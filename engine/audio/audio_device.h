#pragma once

#include <memory>
#include <string>

namespace engine {

// A sound decoded by an audio device. Only the device that decoded it can play it; the
// engine sees its length.
class SoundData {
 public:
  explicit SoundData(double length) : length_(length) {}
  virtual ~SoundData() = default;
  SoundData(const SoundData&) = delete;
  SoundData& operator=(const SoundData&) = delete;

  double length() const { return length_; }  // seconds

 private:
  double length_;
};

// A sound playing on a device, as handed out by AudioDevice::Play. It stays the caller's
// until it calls Stop, even after a one-shot sound has run out.
using Voice = int;
inline constexpr Voice kNoVoice = -1;

// What the backend provides for sound: decoding and a set of voices that mix into one
// output whose volume multiplies every voice's. Volumes are linear factors 0..1.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Decodes a .wav or .ogg file; nullptr and a message naming the file when it cannot.
  virtual std::shared_ptr<const SoundData> Decode(const std::string& file, std::string* error) = 0;

  // Starts `sound` from its beginning on a new voice; kNoVoice when the device cannot
  // play it (no sound output). The calls below ignore kNoVoice and stopped voices.
  virtual Voice Play(const std::shared_ptr<const SoundData>& sound, bool loop, float volume) = 0;
  // Ends the voice and gives it back to the device.
  virtual void Stop(Voice voice) = 0;
  virtual void Pause(Voice voice) = 0;
  virtual void Resume(Voice voice) = 0;
  virtual void SetVolume(Voice voice, float volume) = 0;  // clamped to 0..1

  // The global output volume (clamped to 0..1).
  virtual void SetMasterVolume(float volume) = 0;
  virtual float master_volume() const = 0;
  // Silences every voice without changing any volume (the app is paused).
  virtual void SetMuted(bool muted) = 0;
  virtual bool muted() const = 0;

  // True when no sound reaches a speaker (no device, or the headless one).
  virtual bool silent() const = 0;
};

// Volumes reach devices clamped to 0..1 (a NaN from bad data counts as silence).
inline float ClampVolume(float volume) { return volume > 0 ? (volume < 1 ? volume : 1) : 0; }

}  // namespace engine
