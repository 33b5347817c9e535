#pragma once

#include "engine/engine.h"

namespace engine {

class AudioDevice;

// The audio phase of the frame: moves every playing AudioSource of the loaded scenes on
// by the real (unscaled) frame time. Also the game's handle on the master volume.
class AudioSystem : public FrameSystem {
 public:
  explicit AudioSystem(AudioDevice& device) : device_(device) {}

  void Run(Engine& engine) override;

  // The global output volume, 0..1; it multiplies every channel's volume. The same as
  // the engine's audio device's (`engine.audio().SetMasterVolume`).
  void SetMasterVolume(float volume);
  float master_volume() const;

 private:
  AudioDevice& device_;
};

// Adds the audio system to the engine's audio phase (once; later calls do nothing).
void InstallAudioSystem(Engine& engine);

}  // namespace engine
