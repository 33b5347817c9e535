/*
 * Compares the wheels with the answer every frame in CHECK and, on a match, runs Open, waits
 * m_WaitTime and runs Reveal. Both the starting number and the answer are split into decimal
 * digits from the last wheel backwards. The step leaves CHECK once and does not come back, so the
 * success sequence runs a single time.
 */
#include "game/puzzles/check_number.h"

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/core/countdown.h"
#include "game/room/bg_changer.h"
#include "game/room/play_effect.h"
#include "game/room/touch_change_tex.h"

WL_REGISTER_COMPONENT(CheckNumber, [](auto& t) {
  using C = CheckNumber;
  t.template Enum<C::eBGCHANGE_TYPE_LIST>({{"FADE", 0}, {"INSTANT", 1}});
  t.Field("m_CheckScript", &C::m_CheckScript);
  t.Field("m_InitNo", &C::m_InitNo);
  t.Field("m_AnsNo", &C::m_AnsNo);
  t.Field("m_ChangeBg", &C::m_ChangeBg);
  t.Field("m_eBGChangeType", &C::m_eBGChangeType);
  t.Field("m_WaitTime", &C::m_WaitTime);
  t.Field("m_SucInvalidList", &C::m_SucInvalidList);
  t.Field("m_ErasePartObj", &C::m_ErasePartObj);
  t.Field("m_VisiblePartObj", &C::m_VisiblePartObj);
  t.Field("m_bChangeReset", &C::m_bChangeReset);
  t.Field("m_SucSe", &C::m_SucSe);
  t.Field("m_ChangeSe", &C::m_ChangeSe);
  t.Field("m_Events", &C::m_Events);
});

// m_InitNo 42 on three wheels sets 2, then 4, then 0, shown as 042. A missing wheel still uses up
// its digit, so the others keep their places.
void CheckNumber::ResetNo() {
  int32_t n = m_InitNo;
  for (auto wheel = m_CheckScript.rbegin(); wheel != m_CheckScript.rend(); ++wheel) {
    if (*wheel) (*wheel)->SetNo(n % 10);
    n /= 10;
  }
}

// m_AnsNo 1234 on three wheels opens at 234.
bool CheckNumber::IsOpen() const {
  int64_t a = m_AnsNo;
  for (auto wheel = m_CheckScript.rbegin(); wheel != m_CheckScript.rend(); ++wheel) {
    const int64_t digit = a % 10;
    a /= 10;
    // A wheel that is gone no longer holds the lock shut.
    if (*wheel && (*wheel)->m_NowNo != digit) return false;
  }
  return true;
}

void CheckNumber::OnFirstFrame() {
  if (!m_BgChanger) m_BgChanger = engine().scenes().FindObjectOfType<BgChanger>();
  // The wheels are set before checking starts, so the first comparison already sees m_InitNo.
  ResetNo();
  m_eStep = eSTEP_LIST::CHECK;
}

void CheckNumber::OnUpdate() {
  switch (m_eStep) {
    case eSTEP_LIST::CHECK:
      if (!IsOpen()) return;
      Open();
      m_eStep = eSTEP_LIST::WAIT;
      return;
    case eSTEP_LIST::WAIT:
      if (CountDown(m_Time, engine().time().delta_time())) m_eStep = eSTEP_LIST::CHANGE_BG;
      return;
    case eSTEP_LIST::CHANGE_BG:
      Reveal();
      m_eStep = eSTEP_LIST::END;
      return;
    case eSTEP_LIST::END:
      m_eStep = eSTEP_LIST::NONE;
      return;
    default:
      return;
  }
}

void CheckNumber::Open() {
  SetActiveAll(m_SucInvalidList, false);
  // Disabled so that taps cannot change the number during the wait.
  for (const auto& wheel : m_CheckScript) {
    if (wheel) wheel->SetEnabled(false);
  }
  PlayEffect(m_SucSe);
  m_Events.Invoke();
  m_Time = m_WaitTime;
}

void CheckNumber::Reveal() {
  if (m_BgChanger && m_ChangeBg) {
    if (m_eBGChangeType == eBGCHANGE_TYPE_LIST::INSTANT) {
      m_BgChanger->InstantChange(m_ChangeBg.get());
    } else {
      m_BgChanger->Change(m_ChangeBg.get());
    }
    // Takes effect at the end of the frame; the reveal below still runs.
    engine().scenes().Destroy(&game_object());
  }
  PlayEffect(m_ChangeSe);
  SetActiveAll(m_SucInvalidList, true);
  // Runs after the list above is shown again, so it has the last word on an object that is in
  // both.
  HideThenShow(m_ErasePartObj, m_VisiblePartObj);
}

// Only the wheels go back; the step is kept.
void CheckNumber::OnDisable() {
  if (m_bChangeReset) ResetNo();
}
