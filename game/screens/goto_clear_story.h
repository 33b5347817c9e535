#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/commondata.h"

// A stage's clear sequence, on an object that starts hidden and is shown by the stage's
// final event: the music fades, the clear effect plays, the screen fades to white, the
// clear is recorded and saved and the story scene of the stage (or of its bonus stage)
// follows. Runs once, from its first frame on.
class GotoClearStory : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  // NONE: idle. MAX is a count only.
  enum class eSTEP_LIST { NONE = 0, START = 1, WAIT = 2, WAIT2 = 3, FADEOUT = 4, END = 5, MAX = 6 };

  // Scene data.
  int m_StageNo = 0;         // 1..6
  float m_WaitTime = 1.5f;   // from the start of the sequence to the start of the fade-out
  float m_FadeTime = 0.5f;   // the fade-out to white
  std::shared_ptr<engine::AudioClip> m_ClearSe;  // none: silence
  bool m_IsOmake = false;    // the clear of the bonus stage

 protected:
  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  static constexpr float kMusicFadeTime = 0.5f;  // both music channels fade out over it
  static constexpr float kClearSeTime = 0.75f;   // the clear effect, from the start

  // Records the clear and moves on to the story scene.
  void Finish();

  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  float m_Time = 0;
  engine::Ref<CommonData> m_CommonData;
};
