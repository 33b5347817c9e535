/*
 * Runs a fade as a step machine: Start sets colour, kind and opening alpha at once, and OnUpdate
 * then goes through START, WAIT and END back to NONE. The countdown in m_Time is loaded one update
 * after Start, and the alpha follows the share of it that is left.
 */
#include "game/core/fade_board.h"

#include "engine/core/game_object.h"
#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/core/countdown.h"

WL_REGISTER_COMPONENT(FadeBoard, [](auto& t) {
  t.Field("m_FadeTime", &FadeBoard::m_FadeTime);
  t.Op("SetAlpha", &FadeBoard::SetAlpha);
});

void FadeBoard::OnFirstFrame() { m_Rederer = game_object().GetComponent<engine::SpriteRenderer>(); }

void FadeBoard::Start(eTYPE_LIST eType, eCOLOR_LIST eColor, float time) {
  // A finished fade-in has switched the object off, so a new fade has to switch it on again.
  game_object().SetActive(true);
  // Start may be called before the first frame has looked up the renderer.
  if (!m_Rederer) m_Rederer = game_object().GetComponent<engine::SpriteRenderer>();

  // A fade-in right after a fade-out keeps the fade-out's colour: a scene left through
  // black is entered from black.
  const bool keeps_colour = eType == eTYPE_LIST::FADEIN && m_eType == eTYPE_LIST::FADEOUT;
  if (!keeps_colour && m_Rederer) {
    m_Rederer->color = eColor == eCOLOR_LIST::BLACK ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1};
  }

  m_FadeTime = time;
  // Overwritten only now, since the colour choice above needs the kind of the previous fade.
  m_eType = eType;
  m_eStep = eSTEP_LIST::START;

  if (eType == eTYPE_LIST::NONE) return;
  if (time > 0) {
    SetAlpha(eType == eTYPE_LIST::FADEIN ? 1.0f : 0.0f);
  } else {
    SetAlpha(FinalAlpha());
  }
}

void FadeBoard::OnUpdate() {
  switch (m_eStep) {
    case eSTEP_LIST::START:
      m_Time = m_FadeTime;
      m_eStep = eSTEP_LIST::WAIT;
      break;
    case eSTEP_LIST::WAIT:
      if (CountDown(m_Time, engine().time().delta_time())) {
        SetAlpha(FinalAlpha());
        m_eStep = eSTEP_LIST::END;
      } else if (m_FadeTime > 0) {
        // With 0.5 of 2 seconds left this is 0.25: a fade-in shows alpha 0.25, a fade-out 0.75.
        const float remaining = m_Time / m_FadeTime;
        SetAlpha(m_eType == eTYPE_LIST::FADEIN ? remaining : 1 - remaining);
      } else {
        // A zero-length fade while time stands still: no ramp to follow, show the end.
        SetAlpha(FinalAlpha());
      }
      break;
    case eSTEP_LIST::END:
      if (m_eType == eTYPE_LIST::FADEIN) game_object().SetActive(false);
      m_eStep = eSTEP_LIST::NONE;
      break;
    case eSTEP_LIST::NONE:
    case eSTEP_LIST::MAX:
      break;
  }
}

float FadeBoard::FinalAlpha() const { return m_eType == eTYPE_LIST::FADEIN ? 0.0f : 1.0f; }

void FadeBoard::SetAlpha(float alpha) {
  if (m_Rederer) m_Rederer->color.a = alpha;
}
