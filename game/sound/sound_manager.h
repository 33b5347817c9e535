#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "game/core/singleton_component.h"
#include "game/sound/sound_player.h"

// The game's one sound service: music channel 1 for the scene's music, music channel 2 for
// a stage's ambient loop, and a pool of effect channels that grows on demand up to MAX_SE.
// Clips are known by name; the clip forms of the play calls register a clip on first use.
// The by-name forms throw ArgumentError for a name that was never registered.
class SoundManager : public SingletonComponent<SoundManager> {
 public:
  static const engine::ComponentType& StaticType();

  // Effects by number: the entry of m_SEList at that index (none beyond the list).
  enum eTYPE : int { GET_ITEM = 0 };

  // The player of the effect, or empty when it is not played (no clip, full pool).
  std::shared_ptr<SoundPlayer> PlaySE(const std::shared_ptr<engine::AudioClip>& clip, float fadeinTime);
  std::shared_ptr<SoundPlayer> PlaySE(const std::shared_ptr<engine::AudioClip>& clip, bool bLoop, float fadeinTime);
  std::shared_ptr<SoundPlayer> PlaySE(const std::string& seName, float fadeinTime);
  std::shared_ptr<SoundPlayer> PlaySE(const std::string& seName, bool bLoop, float fadeinTime);
  std::shared_ptr<SoundPlayer> PlaySE(eTYPE eType, float fadeinTime);
  void StopSE();
  // Stops every effect channel playing that clip, whoever started it.
  void StopSE(const std::string& seName);
  bool IsPlaySE() const;

  // The clip already on the channel goes on untouched: no restart, its fade left alone.
  void PlayBGM(const std::shared_ptr<engine::AudioClip>& clip, float fadeinTime, bool isLoop);
  void PlayBGM(const std::string& bgmName, float fadeinTime, bool isLoop);
  void PlayBGM2(const std::shared_ptr<engine::AudioClip>& clip, float fadeinTime, bool isLoop);
  void PlayBGM2(const std::string& bgmName, float fadeinTime, bool isLoop);
  // Both music channels.
  void StopBGM(float fadeoutTime);
  void StopBGM2(float fadeoutTime);
  // Music channel 1 only.
  bool IsPlayBGM() const;

  // The platform's global output volume.
  void SetMasterVolume(float volume);
  void SetBGMVolume(float volume);
  float GetBGMVolume() const { return m_BgmVolume; }
  // Changes what the effect channels play at now; each later effect starts at it.
  void SetSEVolume(float volume);
  float GetSEVolume() const { return m_SEVolume; }

  // Scene data.
  std::vector<std::shared_ptr<engine::AudioClip>> m_BGMList;
  std::vector<std::shared_ptr<engine::AudioClip>> m_SEList;
  int MAX_SE = 10;
  float m_DefaultVolume = 0;

  SoundPlayer m_BgmPlayer;
  SoundPlayer m_BgmPlayer2;  // the ambient loop; the stage name popup stops it directly

  const std::vector<std::shared_ptr<SoundPlayer>>& effect_players() const { return m_SePlayerList; }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  using ClipDict = std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>>;

  // Keeps the first clip registered under a name.
  static void Register(ClipDict& dict, const std::shared_ptr<engine::AudioClip>& clip);
  static const std::shared_ptr<engine::AudioClip>& Find(const ClipDict& dict, const std::string& name,
                                                        const char* argument_name);
  void PlayMusic(SoundPlayer& player, const std::string& bgmName, float fadeinTime, bool isLoop);
  // A free effect channel, made when all are busy and the pool has room; empty otherwise.
  std::shared_ptr<SoundPlayer> FreeEffectPlayer(const std::string& seName);
  engine::AudioSource* NewChannel();

  float m_BgmVolume = 1;
  float m_SEVolume = 1;
  ClipDict m_BgmDict;
  ClipDict m_SeDict;
  std::vector<std::shared_ptr<SoundPlayer>> m_SePlayerList;
};
