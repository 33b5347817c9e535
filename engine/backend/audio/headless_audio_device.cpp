/*
 * Stands in for a mixer by recording the state of each voice in a slot. Play takes a slot, Pause,
 * Resume and SetVolume edit it, and Stop frees it. Calls for a voice that is not in use change
 * nothing.
 */
#include "engine/backend/audio/headless_audio_device.h"

#include "engine/audio/sound_file.h"

namespace engine::backend {

HeadlessAudioDevice::HeadlessAudioDevice(Log& log) { log.Debug("audio: headless device, nothing is heard"); }

std::shared_ptr<const SoundData> HeadlessAudioDevice::Decode(const std::string& file, std::string* error) {
  auto info = ReadSoundFileInfo(file, error);
  if (!info) return nullptr;
  return std::make_shared<SoundData>(info->length);
}

Voice HeadlessAudioDevice::Play(const std::shared_ptr<const SoundData>& sound, bool loop, float volume) {
  if (!sound) return kNoVoice;
  return voices_.Acquire({sound, loop, ClampVolume(volume), false});
}

void HeadlessAudioDevice::Stop(Voice voice) { voices_.Release(voice); }

void HeadlessAudioDevice::Pause(Voice voice) {
  if (HeadlessVoice* v = voices_.Find(voice)) v->paused = true;
}

void HeadlessAudioDevice::Resume(Voice voice) {
  if (HeadlessVoice* v = voices_.Find(voice)) v->paused = false;
}

void HeadlessAudioDevice::SetVolume(Voice voice, float volume) {
  if (HeadlessVoice* v = voices_.Find(voice)) v->volume = ClampVolume(volume);
}

float HeadlessAudioDevice::heard_volume(Voice voice) const {
  const HeadlessVoice* v = voices_.Find(voice);
  // A voice at 0.5 under a master volume of 0.5 gives 0.25. The master is applied on reading, so
  // changing it needs no pass over the voices.
  return v && !v->paused && !muted_ ? v->volume * master_volume_ : 0;
}

}  // namespace engine::backend
