/*
 * Plays music and effects through audio sources that it adds to its own game object. OnCreate must
 * run first: it settles which instance survives, makes the two music channels and fills the
 * name-to-clip dictionaries that later plays look up. The clip overloads register their clip and
 * then go through the by-name ones, so both forms share one lookup. Effects take a channel from
 * FreeEffectPlayer, music a fixed one through PlayMusic, and OnUpdate advances the players. The
 * stored volumes are applied when a channel starts playing, and the setters also change channels
 * that exist already.
 */
#include "game/sound/sound_manager.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/core/commondata.h"
#include "game/sound/argument_error.h"

WL_REGISTER_COMPONENT(SoundManager, [](auto& t) {
  t.Field("m_BGMList", &SoundManager::m_BGMList);
  t.Field("m_SEList", &SoundManager::m_SEList);
  t.Field("MAX_SE", &SoundManager::MAX_SE);
  t.Field("m_DefaultVolume", &SoundManager::m_DefaultVolume);
  // StopSE is overloaded, so the cast is needed to pick the form without arguments.
  t.Op("StopSE", static_cast<void (SoundManager::*)()>(&SoundManager::StopSE));
  t.Op("StopBGM", &SoundManager::StopBGM);
  t.Op("StopBGM2", &SoundManager::StopBGM2);
  t.Op("SetMasterVolume", &SoundManager::SetMasterVolume);
  t.Op("SetBGMVolume", &SoundManager::SetBGMVolume);
  t.Op("SetSEVolume", &SoundManager::SetSEVolume);
});

void SoundManager::OnCreate() {
  // A surplus instance returns before it adds sources or touches the master volume the surviving
  // one has set.
  if (!CheckInstance()) {
    engine().scenes().Destroy(&game_object());
    return;
  }
  engine().scenes().DontDestroyOnLoad(&game_object());

  const auto listeners = engine().scenes().FindObjectsOfType<engine::AudioListener>();
  // none_of is also true for an empty list, so a scene without listeners gets one here, as does a
  // scene whose listeners are all disabled.
  if (std::none_of(listeners.begin(), listeners.end(), [](auto* listener) { return listener->enabled(); })) {
    game_object().AddComponent<engine::AudioListener>();
  }

  m_BgmPlayer.Initialize(NewChannel());
  m_BgmPlayer2.Initialize(NewChannel());

  m_BgmDict.clear();
  m_SeDict.clear();
  for (const auto& clip : m_BGMList) Register(m_BgmDict, clip);
  for (const auto& clip : m_SEList) Register(m_SeDict, clip);

  // Both start at 1; OnFirstFrame replaces them with the stored settings when a common object
  // exists.
  m_BgmVolume = 1;
  m_SEVolume = 1;
  SetMasterVolume(m_DefaultVolume);
}

void SoundManager::OnFirstFrame() {
  CommonData* data = FindCommonData(engine());
  if (!data) return;
  SetSEVolume(data->se_vol());
  SetBGMVolume(data->bgm_vol());
}

void SoundManager::OnUpdate() {
  m_BgmPlayer.Update();
  m_BgmPlayer2.Update();
  for (auto& player : m_SePlayerList) player->Update();
}

std::shared_ptr<SoundPlayer> SoundManager::PlaySE(const std::shared_ptr<engine::AudioClip>& clip, float fadeinTime) {
  return PlaySE(clip, false, fadeinTime);
}

std::shared_ptr<SoundPlayer> SoundManager::PlaySE(const std::shared_ptr<engine::AudioClip>& clip, bool bLoop,
                                                  float fadeinTime) {
  if (!clip) return nullptr;
  // An earlier clip of the same name wins: the lookup below then plays that one, not the clip
  // passed in.
  Register(m_SeDict, clip);
  return PlaySE(clip->name(), bLoop, fadeinTime);
}

std::shared_ptr<SoundPlayer> SoundManager::PlaySE(const std::string& seName, float fadeinTime) {
  return PlaySE(seName, false, fadeinTime);
}

std::shared_ptr<SoundPlayer> SoundManager::PlaySE(const std::string& seName, bool bLoop, float fadeinTime) {
  // Looked up before a channel is taken, so an unknown name throws without growing the pool.
  const auto& clip = Find(m_SeDict, seName, "seName");
  std::shared_ptr<SoundPlayer> player = FreeEffectPlayer(seName);
  if (!player) return nullptr;
  player->SetVolume(m_SEVolume);
  player->Play(clip, bLoop, fadeinTime);
  // The caller shares a pooled player: once this effect ends, a later PlaySE may hand out the same
  // object for another sound.
  return player;
}

std::shared_ptr<SoundPlayer> SoundManager::PlaySE(eTYPE eType, float fadeinTime) {
  const auto index = static_cast<size_t>(eType);
  // An empty slot in the list counts as no effect, just like a number out of range.
  if (eType < 0 || index >= m_SEList.size() || !m_SEList[index]) return nullptr;
  return PlaySE(m_SEList[index]->name(), false, fadeinTime);
}

void SoundManager::StopSE() {
  for (auto& player : m_SePlayerList) player->Stop(0);
}

void SoundManager::StopSE(const std::string& seName) {
  auto it = m_SeDict.find(seName);
  // Unlike playing, stopping an unregistered name is silently ignored.
  if (it == m_SeDict.end()) return;
  for (auto& player : m_SePlayerList) {
    if (player->source() && player->source()->clip() == it->second) player->Stop(0);
  }
}

bool SoundManager::IsPlaySE() const {
  for (const auto& player : m_SePlayerList) {
    if (player->IsPlay()) return true;
  }
  return false;
}

void SoundManager::PlayBGM(const std::shared_ptr<engine::AudioClip>& clip, float fadeinTime, bool isLoop) {
  if (!clip) return;
  Register(m_BgmDict, clip);
  PlayBGM(clip->name(), fadeinTime, isLoop);
}

void SoundManager::PlayBGM(const std::string& bgmName, float fadeinTime, bool isLoop) {
  PlayMusic(m_BgmPlayer, bgmName, fadeinTime, isLoop);
}

void SoundManager::PlayBGM2(const std::shared_ptr<engine::AudioClip>& clip, float fadeinTime, bool isLoop) {
  if (!clip) return;
  Register(m_BgmDict, clip);
  PlayBGM2(clip->name(), fadeinTime, isLoop);
}

void SoundManager::PlayBGM2(const std::string& bgmName, float fadeinTime, bool isLoop) {
  PlayMusic(m_BgmPlayer2, bgmName, fadeinTime, isLoop);
}

void SoundManager::StopBGM(float fadeoutTime) {
  m_BgmPlayer.Stop(fadeoutTime);
  m_BgmPlayer2.Stop(fadeoutTime);
}

void SoundManager::StopBGM2(float fadeoutTime) { m_BgmPlayer2.Stop(fadeoutTime); }

bool SoundManager::IsPlayBGM() const { return m_BgmPlayer.IsPlay(); }

void SoundManager::SetMasterVolume(float volume) { engine().audio().SetMasterVolume(volume); }

void SoundManager::SetBGMVolume(float volume) {
  m_BgmPlayer.SetVolume(volume);
  m_BgmPlayer2.SetVolume(volume);
  m_BgmVolume = volume;
}

void SoundManager::SetSEVolume(float volume) {
  for (auto& player : m_SePlayerList) {
    if (engine::AudioSource* source = player->source()) source->set_volume(volume);
  }
  m_SEVolume = volume;
}

void SoundManager::Register(ClipDict& dict, const std::shared_ptr<engine::AudioClip>& clip) {
  if (clip) dict.emplace(clip->name(), clip);
}

const std::shared_ptr<engine::AudioClip>& SoundManager::Find(const ClipDict& dict, const std::string& name,
                                                             const char* argument_name) {
  auto it = dict.find(name);
  if (it == dict.end()) throw ArgumentError(name + " not found", argument_name);
  return it->second;
}

void SoundManager::PlayMusic(SoundPlayer& player, const std::string& bgmName, float fadeinTime, bool isLoop) {
  const auto& clip = Find(m_BgmDict, bgmName, "bgmName");
  // On a match the new fade-in time and loop flag are ignored as well.
  if (player.source() && player.source()->clip() == clip) return;
  player.Play(clip, isLoop, fadeinTime);
  player.SetVolume(m_BgmVolume);
}

std::shared_ptr<SoundPlayer> SoundManager::FreeEffectPlayer(const std::string& seName) {
  for (auto& player : m_SePlayerList) {
    // Idle channels are reused in order of creation before a new one is considered.
    if (!player->IsPlay()) return player;
  }
  // With MAX_SE 10, nine busy channels still allow a tenth; when all ten are busy the new effect
  // is dropped and the running ones go on.
  if (static_cast<int>(m_SePlayerList.size()) >= MAX_SE) {
    engine().log().Warning("SoundManager: the effect pool is full (" + std::to_string(m_SePlayerList.size()) +
                           " channels); '" + seName + "' is not played");
    return nullptr;
  }
  auto player = std::make_shared<SoundPlayer>();
  player->Initialize(NewChannel());
  m_SePlayerList.push_back(player);
  return player;
}

engine::AudioSource* SoundManager::NewChannel() { return game_object().AddComponent<engine::AudioSource>(); }
