#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/commondata.h"

// One stage window of the home screen. It shows the window closed, opened or cleared; the
// home screen takes the taps on it and opens the newest window once its heading is up.
class TouchWindow : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  // Plays the opening when the window's stage is open and not yet cleared (before the
  // ending; after it the window shows its bonus stage from the start).
  void PlayAnim();
  // CLEAR: the cleared window; OPEN: the opened one (its animation plays as it shows);
  // CLOSE: neither.
  void ForceChangeState(CommonData::eWINDOW_STATE_LIST eState);

  // Scene data.
  int m_StageNo = 0;  // 1..6
  engine::Ref<engine::GameObject> m_Clear;
  engine::Ref<engine::GameObject> m_Open;

 protected:
  void OnFirstFrame() override;

 private:
  // After the ending, a window whose stage is open or cleared shows its bonus stage.
  bool StandsForBonusStage() const;

  engine::Ref<CommonData> m_CommonData;
};
