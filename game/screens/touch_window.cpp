#include "game/screens/touch_window.h"

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/room/object_lists.h"
#include "game/screens/screen_flow.h"

WL_REGISTER_COMPONENT(TouchWindow, [](auto& t) {
  t.Field("m_StageNo", &TouchWindow::m_StageNo);
  t.Field("m_Clear", &TouchWindow::m_Clear);
  t.Field("m_Open", &TouchWindow::m_Open);
});

namespace {

using WindowState = CommonData::eWINDOW_STATE_LIST;

}  // namespace

void TouchWindow::OnFirstFrame() {
  m_CommonData = FindCommonData(engine());
  if (!m_CommonData) return;
  // An open window looks closed until the home screen plays its opening.
  ForceChangeState(m_CommonData->GetWindowState(m_StageNo) == WindowState::CLEAR ? WindowState::CLEAR
                                                                                  : WindowState::CLOSE);
  // After the ending the windows stand for the bonus stages; a window whose stage a save
  // from elsewhere left closed stays closed, as a tap on it finds it.
  if (StandsForBonusStage()) {
    ForceChangeState(m_CommonData->IsOmakeStageClear(m_StageNo) ? WindowState::CLEAR : WindowState::OPEN);
  }
}

bool TouchWindow::StandsForBonusStage() const {
  return m_CommonData && m_CommonData->IsEndingFlag() && m_CommonData->GetWindowState(m_StageNo) != WindowState::CLOSE;
}

void TouchWindow::PlayAnim() {
  // The heading may end before this window had its first frame.
  if (!m_CommonData) m_CommonData = FindCommonData(engine());
  // After the ending the bonus stage's look stays.
  if (!m_CommonData || StandsForBonusStage()) return;
  if (m_CommonData->GetWindowState(m_StageNo) == WindowState::OPEN) ForceChangeState(WindowState::OPEN);
}

void TouchWindow::ForceChangeState(CommonData::eWINDOW_STATE_LIST eState) {
  switch (eState) {
    case WindowState::CLEAR:
      SetActiveIfAny(m_Clear, true);
      SetActiveIfAny(m_Open, false);
      break;
    case WindowState::OPEN:
      SetActiveIfAny(m_Clear, false);
      SetActiveIfAny(m_Open, true);
      break;
    case WindowState::CLOSE:
      SetActiveIfAny(m_Clear, false);
      SetActiveIfAny(m_Open, false);
      break;
  }
}
