/*
 * Once a frame, hands the unscaled frame time to the AudioSources found in the scenes; the master
 * volume goes straight to the device, with no copy kept here.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"

namespace engine {

void AudioSystem::Run(Engine& engine) {
  const float dt = engine.time().unscaled_delta_time();
  // Sources on inactive objects are disabled, and disabling stops them.
  for (AudioSource* source : engine.scenes().FindObjectsOfType<AudioSource>()) source->Advance(dt);
}

void AudioSystem::SetMasterVolume(float volume) { device_.SetMasterVolume(volume); }

float AudioSystem::master_volume() const { return device_.master_volume(); }

void InstallAudioSystem(Engine& engine) {
  // A second system would advance each source twice a frame, ending clips in half their time.
  if (engine.FindSystem<AudioSystem>()) return;
  engine.AddSystem(FramePhase::Audio, std::make_unique<AudioSystem>(engine.audio()));
}

}  // namespace engine
