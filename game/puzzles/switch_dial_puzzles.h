#pragma once

#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/puzzles/gimmick_base.h"
#include "game/room/object_lists.h"

using LampList = std::vector<engine::Ref<engine::SpriteRenderer>>;

// A panel of lamps with three row and three column buttons; a button toggles every lamp
// of its row or column. Solved when each lamp is on or off as the answer says. The
// starting lamps are read from the pictures the scene shows.
class GimmickOnOffBox : public GimmickBase {
 public:
  static const engine::ComponentType& StaticType();

  // Scene data. Buttons 0 to 2 toggle the rows, 3 to 5 the columns; further ones only
  // click. A lamp's index in m_RenderList is its index in the state.
  ObjectList m_ButtonList;
  LampList m_RenderList;
  std::vector<std::shared_ptr<engine::Sprite>> m_SpriteList;  // [0] off, [1] on
  LampList m_Row1List;
  LampList m_Row2List;
  LampList m_Row3List;
  LampList m_Col1List;
  LampList m_Col2List;
  LampList m_Col3List;
  std::vector<bool> m_AnswerList;

 protected:
  bool IsSuc() const override;
  void OnFirstFrame() override;
  void OnTap(const engine::PointerHit& hit) override;

 private:
  // Toggles the lamps of one row or column and redraws.
  void InputExec(const LampList& list);
  void ChangeTex();

  std::vector<bool> m_InputList;
};

// A clock with an hour and a minute button; each press moves its hand on by one of
// twelve positions. Solved when the presses of each button, counted modulo 12, are the
// answer, so the answer is relative to the starting time. The red clock has an
// irregular dial.
class GimmickClockRot : public GimmickBase {
 public:
  static const engine::ComponentType& StaticType();

  // Scene data.
  engine::Ref<engine::GameObject> m_ButtonHour;
  engine::Ref<engine::GameObject> m_ButtonMinute;
  engine::Ref<engine::Animator> m_HourAnimator;
  engine::Ref<engine::Animator> m_MinuteAnimator;
  int m_InitHour = 0;
  int m_InitMinute = 0;
  bool m_IsRed = false;
  ObjectList m_HourHandList;  // every copy of the clock in the room turns together
  ObjectList m_MinuteHandList;
  int m_AnsHour = 0;
  int m_AnsMinute = 0;

 protected:
  bool IsSuc() const override;
  void OnFirstFrame() override;
  void OnTap(const engine::PointerHit& hit) override;

 private:
  // Turns every hand to the time; minutes go by five-minute marks.
  void SetClock(int hour, int min);
  // Counts the press, turns the hands, clicks and plays the button's press.
  void Press(int& count, engine::Animator* button);

  int m_HourNum = 0;
  int m_MinuteNum = 0;
};

// A stave of three columns, each showing one note at one of several heights; a pair of
// buttons moves a column's note down and up, wrapping round. Solved when the three
// heights spell the three-digit answer (hundreds: left, index 0: top). With note tones
// given, a moved note sounds its height's tone, so a tune can be matched by ear.
class GimmickScore : public GimmickBase {
 public:
  static const engine::ComponentType& StaticType();

  enum class eBUTTON_LIST { LD = 0, LU = 1, CD = 2, CU = 3, RD = 4, RU = 5 };

  // Scene data. Notes are listed from the top; one per column is shown in the scene.
  ObjectList m_ButtonList;
  ObjectList m_NoteLeftList;
  ObjectList m_NoteCenterList;
  ObjectList m_NoteRightList;
  int m_Ans = 0;
  // One tone per height, from the top; a height without one plays m_TouchSe.
  std::vector<std::shared_ptr<engine::AudioClip>> m_NoteSeList;

 protected:
  bool IsSuc() const override;
  void OnFirstFrame() override;
  void OnTap(const engine::PointerHit& hit) override;

 private:
  // Shows each column's current note only.
  void SetNote();
  const ObjectList& Column(size_t column) const;

  std::vector<int> m_BtnStatusList;  // left, centre, right
};
