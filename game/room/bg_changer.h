#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/fade_board.h"
#include "game/room/object_lists.h"

class CommonData;

// Switches between the views of a stage room, one shown at a time: a short fade through
// black, an instant swap, or a zoom in which the new view grows over the old one. Touch
// events and puzzles refuse taps while IsChange() is true.
class BgChanger : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  enum class eSTEP_LIST {
    NONE = 0, FADEOUT = 1, WAIT = 2, FADEIN = 3, SCALE_START = 4, SCALE_WAIT = 5, SCALE_END = 6,
  };

  // Fade switch to `obj`; the lists are applied at the swap, while the screen is black.
  // The lists are copied: the caller (a touch event that removes itself) may be gone by
  // then, and their entries are weak references anyway. Ignored for the current view; a
  // call during a switch replaces its target and lists and starts again.
  void Change(engine::GameObject* obj, const ObjectList& visibleList = {}, const ObjectList& invisibleList = {});
  void InstantChange(engine::GameObject* obj);
  void ScaleChange(engine::GameObject* obj);
  // For event lists, which name the view by its path ("/Room/View2").
  void InstantChange(const std::string& path);
  void ScaleChange(const std::string& path);
  bool IsChange() const { return m_eStep != eSTEP_LIST::NONE; }

  engine::GameObject* now_bg() const { return m_NowBg.get(); }
  engine::GameObject* next_bg() const { return m_NextBg.get(); }
  eSTEP_LIST step() const { return m_eStep; }

  // Scene data: the views; the first is shown when the scene starts, the others hidden.
  ObjectList m_BgList;

 protected:
  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  // Empty for a path that names no object (with a warning: the event list has a typo).
  engine::GameObject* FindView(const std::string& path) const;
  // The common object's fade overlay; none in scenes without the common object, where
  // a fade switch still runs its steps.
  FadeBoard* fade_board() const;
  bool IsFadeIdle() const;
  void StartFade(FadeBoard::eTYPE_LIST eType) const;
  // Old view hidden, new view shown, fade-in started, then the hide- and show-lists.
  void SwapOnBlack();
  void PlaceZoomingView();

  float m_ScaleTime = 0.5f;
  engine::Ref<engine::GameObject> m_NowBg;
  engine::Ref<engine::GameObject> m_NextBg;
  float m_FadeTime = 0.08f;
  float m_WaitTime = 0.05f;
  float m_Time = 0;
  float m_DefaultScale = 0;
  engine::Vec3 m_StartPos;
  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  engine::Ref<CommonData> m_CommonData;
  ObjectList m_VisibleList;
  ObjectList m_InvisibleList;
};
