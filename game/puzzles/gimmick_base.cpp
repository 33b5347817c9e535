#include "game/puzzles/gimmick_base.h"

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/core/commondata.h"
#include "game/core/countdown.h"
#include "game/room/bg_changer.h"

WL_REGISTER_ABSTRACT_COMPONENT(GimmickBase, [](auto& t) {
  t.Field("m_SucInvalidList", &GimmickBase::m_SucInvalidList);
  t.Field("m_ErasePartObj", &GimmickBase::m_ErasePartObj);
  t.Field("m_VisiblePartObj", &GimmickBase::m_VisiblePartObj);
  t.Field("m_WaitTime", &GimmickBase::m_WaitTime);
  t.Field("m_SucSe", &GimmickBase::m_SucSe);
  t.Field("m_ChangeSe", &GimmickBase::m_ChangeSe);
  t.Field("m_TouchSe", &GimmickBase::m_TouchSe);
  t.Field("m_Events", &GimmickBase::m_Events);
});

int IndexOfSprite(const SpriteList& list, const engine::Sprite* sprite) {
  if (!sprite) return -1;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == sprite) return static_cast<int>(i);
  }
  return -1;
}

namespace {

// The early taps a player who asked for reduced motion may make: half a second covers a
// toy's bob and a lever push whole, and the second half of a longer throw.
constexpr float kReducedMotionLead = 0.5f;

}  // namespace

bool GimmickBase::IsChangeBg() const { return m_BgChanger && m_BgChanger->IsChange(); }

float GimmickBase::EarlyInputLead() const {
  const CommonData* common = FindCommonData(engine());
  return common && common->is_reduce_motion() ? kReducedMotionLead : 0;
}

void GimmickBase::OnFirstFrame() {
  if (!m_BgChanger) m_BgChanger = engine().scenes().FindObjectOfType<BgChanger>();
  m_eStep = eSTEP_LIST::CHECK;
}

void GimmickBase::OnUpdate() {
  switch (m_eStep) {
    case eSTEP_LIST::CHECK:
      if (!IsSuc()) return;
      SetActiveAll(m_SucInvalidList, false);
      m_Time = m_WaitTime;
      PlayGimmickSe(m_SucSe);
      m_Events.Invoke();
      m_eStep = eSTEP_LIST::WAIT;
      return;
    case eSTEP_LIST::WAIT:
      if (CountDown(m_Time, engine().time().delta_time())) m_eStep = eSTEP_LIST::CHANGE_BG;
      return;
    case eSTEP_LIST::CHANGE_BG:
      SetActiveAll(m_SucInvalidList, true);
      HideThenShow(m_ErasePartObj, m_VisiblePartObj);
      PlayGimmickSe(m_ChangeSe);
      // Set first: a subclass's hook may start a sequence that looks at the step.
      m_eStep = eSTEP_LIST::END;
      ExecSuc();
      return;
    case eSTEP_LIST::END:
      m_eStep = eSTEP_LIST::NONE;
      return;
    default:
      return;
  }
}
