/*
 * Plays the ending as a timed sequence: fade in, start the animations, start the music after a
 * pause, fade out, hold, leave. RunStep advances m_eStep and reuses m_Time for one countdown after
 * another, so each step must load it before the next one counts. TestSkip can cut the sequence
 * short by jumping to FADEOUT, after which the skipped and the full ending share the same path.
 */
#include "game/screens/ending_event.h"

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/core/countdown.h"
#include "game/screens/screen_flow.h"
#include "game/sound/sound_manager.h"

WL_REGISTER_COMPONENT(EndingEvent, [](auto& t) {
  t.Field("m_AnimList", &EndingEvent::m_AnimList);
  t.Field("m_WaitBgmTime", &EndingEvent::m_WaitBgmTime);
  t.Field("m_WaitTime", &EndingEvent::m_WaitTime);
  t.Field("m_FadeTime", &EndingEvent::m_FadeTime);
  t.Field("m_EndFadeTime", &EndingEvent::m_EndFadeTime);
  t.Field("m_EndFadeWaitTime", &EndingEvent::m_EndFadeWaitTime);
  t.Field("m_StartBGM", &EndingEvent::m_StartBGM);
});

void EndingEvent::OnFirstFrame() {
  m_CommonData = FindCommonData(engine());
  if (m_CommonData) {
    m_CommonData->FindMainCamera();
    m_CommonData->AdjustCamera();
    m_FadeBoard = m_CommonData->GetFadeBoard();
  }
  m_eStep = eSTEP_LIST::FADEIN;
}

void EndingEvent::OnUpdate() {
  // The step advances before the skip test, so a press in the frame where the closing fade starts
  // by itself finds FADEOUT and does not start a second fade.
  RunStep();
  TestSkip();
}

void EndingEvent::RunStep() {
  const float dt = engine().time().delta_time();
  switch (m_eStep) {
    case eSTEP_LIST::FADEIN:
      StartFade(m_FadeBoard.get(), FadeBoard::eTYPE_LIST::FADEIN, FadeBoard::eCOLOR_LIST::WHITE, m_FadeTime);
      m_eStep = eSTEP_LIST::FADEWAIT;
      break;
    case eSTEP_LIST::FADEWAIT:
      if (IsFading(m_FadeBoard.get())) break;
      // This wait delays only the music: the animations start now and run through the silence
      // before it.
      m_Time = m_WaitBgmTime;
      StartAnimations();
      m_eStep = eSTEP_LIST::WAIT;
      break;
    case eSTEP_LIST::WAIT:
      if (CountDown(m_Time, dt)) {
        // A missing clip leaves the ending silent but does not hold it up; the timing below is the
        // same.
        if (m_StartBGM) {
          if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(m_StartBGM, 0, false);
        }
        m_Time = m_WaitTime;
        m_eStep = eSTEP_LIST::ANIMWAIT;
      }
      break;
    case eSTEP_LIST::ANIMWAIT:
      if (CountDown(m_Time, dt)) {
        StartFade(m_FadeBoard.get(), FadeBoard::eTYPE_LIST::FADEOUT, FadeBoard::eCOLOR_LIST::WHITE, m_EndFadeTime);
        m_eStep = eSTEP_LIST::FADEOUT;
      }
      break;
    case eSTEP_LIST::FADEOUT:
      if (IsFading(m_FadeBoard.get())) break;
      m_Time = m_EndFadeWaitTime;
      m_eStep = eSTEP_LIST::FADEAFTER_WAIT;
      break;
    case eSTEP_LIST::FADEAFTER_WAIT:
      if (CountDown(m_Time, dt)) m_eStep = eSTEP_LIST::CHANGE_SCENE;
      break;
    case eSTEP_LIST::CHANGE_SCENE:
      LeaveStory(*this, m_CommonData.get());
      m_eStep = eSTEP_LIST::NONE;
      break;
    case eSTEP_LIST::NONE:
      break;
  }
}

void EndingEvent::StartAnimations() {
  for (const engine::Ref<engine::Animator>& animator : m_AnimList) {
    if (!animator) continue;
    // The object may be inactive in the scene, and enabling the animator alone would not make it
    // run, so both are switched on.
    animator->game_object().SetActive(true);
    animator->SetEnabled(true);
  }
}

void EndingEvent::TestSkip() {
  // Outside these two steps a press has no effect: the opening fade is completed first, and a
  // closing fade already under way is not restarted.
  if (m_eStep != eSTEP_LIST::WAIT && m_eStep != eSTEP_LIST::ANIMWAIT) return;
  // From the home screen the ending is watched in full.
  if (StoryReturnScene(m_CommonData.get()) != CommonData::eSCENE_LIST::GALLERY) return;
  if (!engine().input().primary_pressed_this_frame()) return;
  // If the skip comes during WAIT the music has not been started yet, and leaving that step means
  // it will not be.
  if (SoundManager* sound = SoundManager::Instance()) sound->StopBGM(0);
  StartFade(m_FadeBoard.get(), FadeBoard::eTYPE_LIST::FADEOUT, FadeBoard::eCOLOR_LIST::WHITE, kSkipFadeTime);
  // FADEOUT copies this field into m_Time when the fade ends, so clearing it removes the hold
  // before the scene change. It must be cleared before that copy is made.
  m_EndFadeWaitTime = 0;
  m_eStep = eSTEP_LIST::FADEOUT;
}
