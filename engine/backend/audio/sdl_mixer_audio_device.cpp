/*
 * Drives SDL_mixer with voice numbers that double as mixer channel numbers. Decode loads a chunk,
 * Play takes a slot and starts the channel of the same number, and Stop halts the channel and
 * frees the slot. Each slot keeps the voice's own volume, from which the mixer volume is worked
 * out again when the master volume or mute changes. If the device did not open, Decode still gives
 * lengths and Play returns kNoVoice.
 */
#include "engine/backend/audio/sdl_mixer_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/sound_file.h"
#include "engine/backend/audio/alsa_messages.h"

namespace engine::backend {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kFirstChannelCount = 16;

// A chunk decoded by SDL_mixer, freed with the last clip that holds it.
class MixerSound : public SoundData {
 public:
  MixerSound(double length, Mix_Chunk* chunk) : SoundData(length), chunk_(chunk) {}
  ~MixerSound() override { Mix_FreeChunk(chunk_); }
  Mix_Chunk* chunk() const { return chunk_; }

 private:
  Mix_Chunk* chunk_;
};

}  // namespace

SdlMixerAudioDevice::SdlMixerAudioDevice(Log& log) : log_(log) {
  SilenceAlsaMessages();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_.Warning(std::string("audio: no sound device (") + SDL_GetError() + "); running silent");
    return;
  }
  // Set apart from `open_` because the subsystem can start while opening the mixer fails; the
  // destructor undoes just the steps that succeeded.
  subsystem_ = true;
  // Without Ogg support .ogg files fail to decode with SDL_mixer's own message.
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
    log_.Warning(std::string("audio: cannot open the sound device (") + Mix_GetError() + "); running silent");
    return;
  }
  open_ = true;
  allocated_channels_ = Mix_AllocateChannels(kFirstChannelCount);
}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
  if (open_) {
    // Teardown runs in reverse order of the constructor; -1 halts every channel.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
  }
  if (subsystem_) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

std::shared_ptr<const SoundData> SdlMixerAudioDevice::Decode(const std::string& file, std::string* error) {
  // Lengths come from the headers on every backend, so they agree with the headless one.
  auto info = ReadSoundFileInfo(file, error);
  if (!info) return nullptr;
  if (!open_) return std::make_shared<SoundData>(info->length);
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) {
    if (error) *error = file + ": " + Mix_GetError();
    return nullptr;
  }
  return std::make_shared<MixerSound>(info->length, chunk);
}

Voice SdlMixerAudioDevice::Play(const std::shared_ptr<const SoundData>& sound, bool loop, float volume) {
  // Null for an empty `sound` and for the plain SoundData that Decode makes while no device is
  // open, as neither has a chunk to play.
  auto* mixer_sound = dynamic_cast<const MixerSound*>(sound.get());
  if (!open_ || !mixer_sound) return kNoVoice;
  const Voice voice = voices_.Acquire({ClampVolume(volume)});
  // The channel must exist before it is used. With 16 allocated, voice 16 asks for max(32, 17) =
  // 32; doubling keeps reallocations rare.
  if (voice >= allocated_channels_) allocated_channels_ = Mix_AllocateChannels(std::max(2 * allocated_channels_, voice + 1));
  // Set before the sound starts, since a reused channel still has the volume of its last voice.
  ApplyVolume(voice, *voices_.Find(voice));
  // SDL_mixer counts repeats after the first play: -1 repeats without end, 0 plays once.
  if (Mix_PlayChannel(voice, mixer_sound->chunk(), loop ? -1 : 0) < 0) {
    log_.Warning(std::string("audio: cannot play a sound (") + Mix_GetError() + ")");
    voices_.Release(voice);
    return kNoVoice;
  }
  return voice;
}

void SdlMixerAudioDevice::Stop(Voice voice) {
  // SDL_mixer takes channel -1 to mean all channels, so a number that is not in use must not get
  // through; Pause and Resume check for the same reason.
  if (!voices_.Find(voice)) return;
  Mix_HaltChannel(voice);
  voices_.Release(voice);
}

void SdlMixerAudioDevice::Pause(Voice voice) {
  if (voices_.Find(voice)) Mix_Pause(voice);
}

void SdlMixerAudioDevice::Resume(Voice voice) {
  if (voices_.Find(voice)) Mix_Resume(voice);
}

void SdlMixerAudioDevice::SetVolume(Voice voice, float volume) {
  if (Channel* channel = voices_.Find(voice)) {
    channel->volume = ClampVolume(volume);
    ApplyVolume(voice, *channel);
  }
}

void SdlMixerAudioDevice::SetMasterVolume(float volume) {
  master_volume_ = ClampVolume(volume);
  ApplyVolumes();
}

void SdlMixerAudioDevice::SetMuted(bool muted) {
  muted_ = muted;
  ApplyVolumes();
}

void SdlMixerAudioDevice::ApplyVolumes() {
  voices_.ForEach([this](Voice voice, const Channel& channel) { ApplyVolume(voice, channel); });
}

void SdlMixerAudioDevice::ApplyVolume(Voice voice, const Channel& channel) {
  // Muting leaves the stored volumes alone, so unmuting restores them. On the mixer's scale up to
  // 128, a voice at 0.5 under a master of 0.5 becomes 32.
  const float heard = muted_ ? 0 : channel.volume * master_volume_;
  Mix_Volume(voice, static_cast<int>(std::lround(heard * MIX_MAX_VOLUME)));
}

}  // namespace engine::backend
