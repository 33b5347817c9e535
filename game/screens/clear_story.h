#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/commondata.h"
#include "game/core/fade_board.h"

// The story scene after a cleared stage or bonus stage: fades in, shows its picture for a
// while (or, opened from the gallery, until the player presses), fades out and goes back
// to the home screen or the gallery.
class ClearStory : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  enum class eSTEP_LIST { NONE = 0, FADEIN = 1, WAIT = 2, TOUCH_WAIT = 3, FADEOUT = 4, CHANGE_SCENE = 5 };

  // Scene data.
  float m_FadeTime = 1;  // the fade-in and the fade-out
  float m_WaitTime = 3;  // the picture stays this long after the fade-in
  FadeBoard::eCOLOR_LIST m_eFadeColor = FadeBoard::eCOLOR_LIST::BLACK;  // of the fade-out
  bool m_IsTouch = false;  // after the wait, stay until the player presses

 protected:
  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  FadeBoard* Fade() const;
  void StartFadeOut();

  engine::Ref<CommonData> m_CommonData;
  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  float m_Time = 0;
};
