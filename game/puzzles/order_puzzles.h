#pragma once

#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/puzzles/gimmick_base.h"
#include "game/room/object_lists.h"
#include "game/room/touch_change_tex.h"

// A clock with a green and a red pull handle. While a handle's pull animation plays it
// cannot be pulled again. Solved when the last five pulls are the answer.
class GimmickClock : public GimmickBase {
 public:
  static const engine::ComponentType& StaticType();

  enum class ePULL_LIST { NONE = 0, GREEN = 1, RED = 2 };

  // Called by the handles' pull animations when they end.
  void EndAnimGreen() { m_IsGreenAnim = false; }
  void EndAnimRed() { m_IsRedAnim = false; }

  // Scene data; each handle's object is its tap area.
  engine::Ref<engine::Animator> m_GreenAnimator;
  engine::Ref<engine::Animator> m_RedAnimator;
  std::vector<ePULL_LIST> m_eAnswerList;  // only the first five count
  std::shared_ptr<engine::AudioClip> m_PullSE;

 protected:
  bool IsSuc() const override;
  void OnTap(const engine::PointerHit& hit) override;
  // Leaving the view in the middle of a pull frees the handles; the pulls stay.
  void OnDisable() override;

 private:
  // Pulls the handle unless its animation still plays.
  void Pull(engine::Animator& handle, bool& isAnim, ePULL_LIST pull);

  std::vector<ePULL_LIST> m_ePullList;  // oldest first
  bool m_IsGreenAnim = false;
  bool m_IsRedAnim = false;
};

// Four colour buttons, tap-cycled pictures of their own, that must be tapped in list order
// (the current one again as often as wanted); solved when that order was kept and their
// colours, read as a four-digit number, are the answer. Each button's tap event list calls
// Judge with its index after stepping its colour. A reset button turns all four back to
// their first colour.
class GimmickColorButton : public GimmickBase {
 public:
  static const engine::ComponentType& StaticType();

  // A tap on colour button `color` (0 to 3).
  void Judge(int color);

  // Scene data.
  std::vector<engine::Ref<TouchChangeTex>> m_ChangeTexList;  // in tap order, first = thousands
  int m_AnsNo = 0;
  engine::Ref<engine::GameObject> m_ResetBtn;  // its picture is localized

 protected:
  bool IsSuc() const override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnTap(const engine::PointerHit& hit) override;

 private:
  // Index of the last button tapped in order; -1 before any, kOutOfOrder after a break.
  int m_NowIndex = -1;
};

// Four push buttons (blue, red, yellow, pink) that stay down when pressed; once all four
// are down they pop up together after m_ResetWaitTime. Solved when they went down in the
// answer order. Leaving the view pops them all up.
class GimmickBirdBox : public GimmickBase {
 public:
  static const engine::ComponentType& StaticType();

  enum class eWAITSTEP_LIST { NONE = 0, START = 1, WAIT = 2, RESET = 3, END = 4, MAX = 5 };

  // Scene data. A button is [0] its tap area, [1] its up picture, [2] its down picture.
  ObjectList m_AnsButtonList;  // tap areas in answer order
  ObjectList m_ButtonBlueList;
  ObjectList m_ButtonRedList;
  ObjectList m_ButtonYerrowList;
  ObjectList m_ButtonPinkList;
  float m_ResetWaitTime = 1.0f;
  std::shared_ptr<engine::AudioClip> m_PushSe;

 protected:
  bool IsSuc() const override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnTap(const engine::PointerHit& hit) override;

 private:
  // The button whose tap area is `obj`; nullptr when there is none.
  const ObjectList* GetButtonList(const engine::GameObject* obj) const;
  // All buttons up and the run back at its start.
  void ResetButton();
  static void ResetButton(const ObjectList& button);
  static void PushButton(const ObjectList& button);

  int m_NowIndex = 0;  // buttons pressed in answer order so far
  eWAITSTEP_LIST m_eWaitStep = eWAITSTEP_LIST::NONE;
  float m_ResetTime = 0;
};
