#include "game/screens/goto_clear_story.h"

#include <string>

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/core/countdown.h"
#include "game/screens/screen_flow.h"
#include "game/sound/sound_manager.h"

WL_REGISTER_COMPONENT(GotoClearStory, [](auto& t) {
  t.Field("m_StageNo", &GotoClearStory::m_StageNo);
  t.Field("m_WaitTime", &GotoClearStory::m_WaitTime);
  t.Field("m_FadeTime", &GotoClearStory::m_FadeTime);
  t.Field("m_ClearSe", &GotoClearStory::m_ClearSe);
  t.Field("m_IsOmake", &GotoClearStory::m_IsOmake);
});

namespace {

using Scene = CommonData::eSCENE_LIST;

// The story scenes follow the stages in the scene list: CLEAR01 is STAGE01 + 6, OMAKE01
// is STAGE01 + 12.
constexpr int kClearStoryOffset = 6;
constexpr int kOmakeStoryOffset = 12;

}  // namespace

void GotoClearStory::OnFirstFrame() {
  m_CommonData = FindCommonData(engine());
  // No options menu during the sequence; the next screen offers the button again.
  ShowOptionButton(m_CommonData.get(), false);
  m_eStep = eSTEP_LIST::START;
}

void GotoClearStory::OnUpdate() {
  const float dt = engine().time().delta_time();
  switch (m_eStep) {
    case eSTEP_LIST::NONE:
    case eSTEP_LIST::MAX:
      break;
    case eSTEP_LIST::START:
      if (SoundManager* sound = SoundManager::Instance()) sound->StopBGM(kMusicFadeTime);
      m_Time = kClearSeTime;
      m_eStep = eSTEP_LIST::WAIT;
      break;
    case eSTEP_LIST::WAIT:
      if (CountDown(m_Time, dt)) {
        if (m_ClearSe) {
          if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(m_ClearSe, 0);
        }
        m_Time = m_WaitTime - kClearSeTime;
        m_eStep = eSTEP_LIST::WAIT2;
      }
      break;
    case eSTEP_LIST::WAIT2:
      if (CountDown(m_Time, dt)) {
        StartFade(m_CommonData ? m_CommonData->GetFadeBoard() : nullptr, FadeBoard::eTYPE_LIST::FADEOUT,
                  FadeBoard::eCOLOR_LIST::WHITE, m_FadeTime);
        m_eStep = eSTEP_LIST::FADEOUT;
      }
      break;
    case eSTEP_LIST::FADEOUT:
      if (!IsFading(m_CommonData ? m_CommonData->GetFadeBoard() : nullptr)) m_eStep = eSTEP_LIST::END;
      break;
    case eSTEP_LIST::END:
      Finish();
      m_eStep = eSTEP_LIST::NONE;
      break;
  }
}

void GotoClearStory::Finish() {
  if (m_StageNo < 1 || m_StageNo > CommonData::kStageCount) {
    // No stage to record and no story to show; a scene-data slip, not a reason to load
    // whatever scene the number would land on.
    engine().log().Warning(Describe() + ": m_StageNo " + std::to_string(m_StageNo) +
                           " is not a stage (1.." + std::to_string(CommonData::kStageCount) + ")");
    return;
  }
  if (m_CommonData) {
    if (m_IsOmake) {
      m_CommonData->ClearOmakeStage(m_StageNo);
    } else {
      m_CommonData->ClearStage(m_StageNo);
    }
  }
  const int offset = m_IsOmake ? kOmakeStoryOffset : kClearStoryOffset;
  ChangeSceneFrom(*this, m_CommonData.get(), static_cast<Scene>(m_StageNo + offset));
}
