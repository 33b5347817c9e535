/*
 * Runs a cross-fade one step per frame: START, WAIT, FADE_START, FADE_WAIT, FADE_END, then NONE
 * for good. OnFirstFrame gathers the pictures to blend and arms the machine. From START until
 * Finish the cross-fades on the next object are held paused, and m_Time serves first the wait,
 * then the fade.
 */
#include "game/room/cross_fade_event.h"

#include <algorithm>

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/core/countdown.h"

WL_REGISTER_COMPONENT(CrossFadeEvent, [](auto& t) {
  t.Field("m_NextObj", &CrossFadeEvent::m_NextObj);
  t.Field("m_FadeTime", &CrossFadeEvent::m_FadeTime);
  t.Field("m_WaitTime", &CrossFadeEvent::m_WaitTime);
  t.Field("m_VisiblePartObj", &CrossFadeEvent::m_VisiblePartObj);
  t.Field("m_FadeoutPartObj", &CrossFadeEvent::m_FadeoutPartObj);
  t.Field("m_EndVisiblePartObj", &CrossFadeEvent::m_EndVisiblePartObj);
  t.Field("m_EndHiddenPartObj", &CrossFadeEvent::m_EndHiddenPartObj);
  t.Field("m_InvalidList", &CrossFadeEvent::m_InvalidList);
  t.Field("m_IsThisObjNotFade", &CrossFadeEvent::m_IsThisObjNotFade);
  t.Field("m_IsThisObjNotDestory", &CrossFadeEvent::m_IsThisObjNotDestory);
  t.Op("SetPause", &CrossFadeEvent::SetPause);
});

void CrossFadeEvent::OnFirstFrame() {
  if (m_NextObj) {
    // Passing true includes inactive pictures; the next object may still be hidden at this point.
    for (auto* sprite : m_NextObj->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
      m_NextSpriteList.emplace_back(sprite);
    }
  }
  m_ThisSprite = game_object().GetComponent<engine::SpriteRenderer>();
  m_eStep = eSTEP_LIST::START;
}

void CrossFadeEvent::SetNextPause(bool isPause) const {
  for (const auto& sprite : m_NextSpriteList) {
    if (!sprite) continue;
    if (auto* next = sprite->game_object().GetComponent<CrossFadeEvent>()) next->m_IsFadePause = isPause;
  }
}

void CrossFadeEvent::SetNextAlpha(float alpha) const {
  for (const auto& sprite : m_NextSpriteList) {
    if (sprite) sprite->color.a = alpha;
  }
}

void CrossFadeEvent::SetFadeoutAlpha(float alpha) const {
  // The flag spares only this object's own picture; the parts in m_FadeoutPartObj fade regardless.
  if (!m_IsThisObjNotFade && m_ThisSprite) m_ThisSprite->color.a = alpha;
  for (const auto& sprite : m_FadeoutPartObj) {
    if (sprite) sprite->color.a = alpha;
  }
}

void CrossFadeEvent::OnUpdate() {
  switch (m_eStep) {
    case eSTEP_LIST::START:
      if (m_IsFadePause) break;
      // Must come before FADE_START activates the next object, or a cross-fade there could leave
      // its own START and run at the same time.
      SetNextPause(true);
      m_Time = m_WaitTime;
      SetActiveAll(m_InvalidList, false);
      m_eStep = eSTEP_LIST::WAIT;
      break;
    case eSTEP_LIST::WAIT:
      if (CountDown(m_Time, engine().time().delta_time())) {
        SetActiveAll(m_VisiblePartObj, true);
        m_eStep = eSTEP_LIST::FADE_START;
      }
      break;
    case eSTEP_LIST::FADE_START:
      if (m_NextObj) {
        m_NextObj->SetActive(true);
        // Set in the same step as the activation, so the next object does not flash up opaque.
        SetNextAlpha(0);
      }
      m_Time = m_FadeTime;
      m_eStep = eSTEP_LIST::FADE_WAIT;
      break;
    case eSTEP_LIST::FADE_WAIT: {
      m_Time -= engine().time().delta_time();
      // A zero-length fade ends in its first frame, fully swapped.
      const float f = m_FadeTime > 0 ? m_Time / m_FadeTime : 0;
      // With m_FadeTime 0.5 and 0.1 seconds left, f is 0.2: the next picture has alpha 0.8, the
      // old one 0.2. The last frame drives m_Time below zero, and the limits keep both values
      // within 0 to 1.
      SetNextAlpha(std::min(1.0f, 1 - f));
      SetFadeoutAlpha(std::max(0.0f, f));
      if (m_Time < 0) m_eStep = eSTEP_LIST::FADE_END;
      break;
    }
    case eSTEP_LIST::FADE_END:
      Finish();
      m_eStep = eSTEP_LIST::NONE;
      break;
    case eSTEP_LIST::NONE:
    case eSTEP_LIST::MAX:
      break;
  }
}

void CrossFadeEvent::Finish() {
  auto& scenes = engine().scenes();
  SetNextPause(false);
  SetActiveAll(m_EndVisiblePartObj, true);
  SetActiveAll(m_EndHiddenPartObj, false);
  // Destruction waits for the end of the frame, so the members used below are still valid.
  if (!m_IsThisObjNotDestory) scenes.Destroy(&game_object());
  for (const auto& sprite : m_FadeoutPartObj) {
    if (sprite) scenes.Destroy(&sprite->game_object());
  }
  // Comes last, so an object that is also in m_EndHiddenPartObj ends shown.
  SetActiveAll(m_InvalidList, true);
}
