#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/puzzles/gimmick_base.h"
#include "game/room/object_lists.h"

class BgChanger;
class ItemData;
class ItemManager;

// A cabinet with six doors, one open at a time. The sixth door stays shut until the first
// five have been opened one after another in their order; opening it then solves the
// puzzle. Doors go on opening and closing after that.
class GimmickShelf : public GimmickBase {
 public:
  static const engine::ComponentType& StaticType();

  // Scene data, both in opening order.
  ObjectList m_ColList;   // the doors' tap areas
  ObjectList m_OpenList;  // shown while its door is open
  std::shared_ptr<engine::AudioClip> m_OpenSe;
  std::shared_ptr<engine::AudioClip> m_CloseSe;
  std::shared_ptr<engine::AudioClip> m_NoOpenSe;

 protected:
  bool IsSuc() const override;
  void OnFirstFrame() override;
  void OnTap(const engine::PointerHit& hit) override;

 private:
  int m_NowIndex = 0;  // doors opened in order so far
};

// Strands of ivy cut one at a time by tapping them with the right item selected. A strand
// plays its cut animation, which ends by calling AnimEndIvy, and is then removed; the
// view's back button is hidden meanwhile.
class CheckIvy : public engine::Component, public engine::TapReceiver {
 public:
  static const engine::ComponentType& StaticType();

  enum class eSTEP_LIST { NONE = 0, WAIT = 1, END = 2 };

  void AnimEndIvy();

  // Scene data.
  engine::Ref<ItemData> m_UseItem;  // when set, the selected item must be of its type
  ObjectList m_IvyList;             // each strand has its own controller with the cut
  engine::Ref<engine::GameObject> m_BackButton;
  std::shared_ptr<engine::AudioClip> m_CutSe;

 protected:
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnTap(const engine::PointerHit& hit) override;

 private:
  // Uses the selected item if it is the one needed; false when it is not selected.
  bool UseNeededItem();

  engine::Ref<ItemManager> m_ItemManager;
  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  engine::Ref<engine::GameObject> m_NowAnimObj;
  engine::Ref<BgChanger> m_BgChanger;
};

// Watches fallen leaves that other components destroy; once none is left it keeps a set
// of objects hidden. A leaf that is only hidden still counts.
class CheckLeaves : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  // Scene data.
  ObjectList m_LeaveList;
  ObjectList m_EraseObj;

 protected:
  void OnUpdate() override;
};
