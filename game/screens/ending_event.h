#pragma once

#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/commondata.h"
#include "game/core/fade_board.h"

// The ending scene: fades in, starts the scene's animations, starts the ending music after
// a delay, waits, fades out to white, waits and goes back. Opened from the gallery, a
// press once the animations run cuts it short.
class EndingEvent : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  enum class eSTEP_LIST {
    NONE = 0,
    FADEIN = 1,
    FADEWAIT = 2,
    WAIT = 3,
    ANIMWAIT = 4,
    FADEOUT = 5,
    FADEAFTER_WAIT = 6,
    CHANGE_SCENE = 7,
  };

  // Scene data.
  std::vector<engine::Ref<engine::Animator>> m_AnimList;  // started once the fade-in is over
  float m_WaitBgmTime = 0;      // from the end of the fade-in to the music
  float m_WaitTime = 0;         // from the music to the closing fade-out
  float m_FadeTime = 1;         // the fade-in
  float m_EndFadeTime = 0;      // the closing fade-out
  float m_EndFadeWaitTime = 0;  // after the closing fade-out, before the scene change
  std::shared_ptr<engine::AudioClip> m_StartBGM;  // played once

 protected:
  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  // The skip fade-out.
  static constexpr float kSkipFadeTime = 1;

  void RunStep();
  void StartAnimations();
  // Opened from the gallery, a press while the animations run skips to the fade-out.
  void TestSkip();

  engine::Ref<CommonData> m_CommonData;
  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  engine::Ref<FadeBoard> m_FadeBoard;
  float m_Time = 0;
};
