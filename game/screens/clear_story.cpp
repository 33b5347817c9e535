/*
 * Plays one story picture from fade-in to fade-out and then leaves the scene. OnFirstFrame settles
 * the timing and colour, and OnUpdate walks through the steps, with m_Time covering the fade-in
 * and the wait together. After the wait either the clock or a press leads to StartFadeOut, the
 * single way into the closing fade.
 */
#include "game/screens/clear_story.h"

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/core/countdown.h"
#include "game/screens/screen_flow.h"

WL_REGISTER_COMPONENT(ClearStory, [](auto& t) {
  t.template Enum<FadeBoard::eCOLOR_LIST>({{"WHITE", 0}, {"BLACK", 1}});
  t.Field("m_FadeTime", &ClearStory::m_FadeTime);
  t.Field("m_WaitTime", &ClearStory::m_WaitTime);
  t.Field("m_eFadeColor", &ClearStory::m_eFadeColor);
  t.Field("m_IsTouch", &ClearStory::m_IsTouch);
});

namespace {

// Opened from the gallery: a quick fade each way, and the player decides when to go back.
constexpr float kGalleryFadeTime = 0.5f;

}  // namespace

void ClearStory::OnFirstFrame() {
  m_CommonData = FindCommonData(engine());
  if (!m_CommonData) {
    // The story has no way back without the scene flow.
    engine().log().Warning(Describe() + ": no common object; the story does not run");
    // The step stays NONE, so OnUpdate does nothing from here on.
    return;
  }
  m_CommonData->FindMainCamera();
  m_CommonData->AdjustCamera();
  // These values replace the scene's own for this visit, so they must be set before the first step
  // reads them.
  if (m_CommonData->pre_scene() == CommonData::eSCENE_LIST::GALLERY) {
    m_WaitTime = 0;
    m_IsTouch = true;
    m_FadeTime = kGalleryFadeTime;
    m_eFadeColor = FadeBoard::eCOLOR_LIST::WHITE;
  }
  m_eStep = eSTEP_LIST::FADEIN;
}

void ClearStory::OnUpdate() {
  switch (m_eStep) {
    case eSTEP_LIST::NONE:
      break;
    case eSTEP_LIST::FADEIN:
      StartFade(Fade(), FadeBoard::eTYPE_LIST::FADEIN, FadeBoard::eCOLOR_LIST::WHITE, m_FadeTime);
      // The countdown starts together with the fade, so the fade's length is added: the defaults
      // give 3 + 1 = 4 seconds, a visit from the gallery 0 + 0.5. Without the sum the fade would
      // eat into the picture's time.
      m_Time = m_WaitTime + m_FadeTime;
      m_eStep = eSTEP_LIST::WAIT;
      break;
    case eSTEP_LIST::WAIT:
      if (CountDown(m_Time, engine().time().delta_time())) {
        if (m_IsTouch) {
          m_eStep = eSTEP_LIST::TOUCH_WAIT;
        } else {
          StartFadeOut();
        }
      }
      break;
    case eSTEP_LIST::TOUCH_WAIT:
      // The press is read straight from the input, so it counts anywhere on the screen and needs
      // no collider. One made before this step is not remembered.
      if (engine().input().primary_pressed_this_frame()) StartFadeOut();
      break;
    case eSTEP_LIST::FADEOUT:
      if (!IsFading(Fade())) m_eStep = eSTEP_LIST::CHANGE_SCENE;
      break;
    case eSTEP_LIST::CHANGE_SCENE:
      LeaveStory(*this, m_CommonData.get());
      m_eStep = eSTEP_LIST::NONE;
      break;
  }
}

FadeBoard* ClearStory::Fade() const { return m_CommonData ? m_CommonData->GetFadeBoard() : nullptr; }

void ClearStory::StartFadeOut() {
  StartFade(Fade(), FadeBoard::eTYPE_LIST::FADEOUT, m_eFadeColor, m_FadeTime);
  m_eStep = eSTEP_LIST::FADEOUT;
}
