#pragma once

#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/event_list.h"
#include "engine/input/collider.h"
#include "game/core/fade_board.h"
#include "game/inventory/item_data.h"
#include "game/puzzles/gimmick_base.h"
#include "game/room/object_lists.h"

class BgChanger;
class ItemManager;

// One hungry mouse. Served a dish, it waits m_WaitTime and plays its eating animation,
// which calls EventChangeObj and then EventDelete. After the right dish the contented
// mouse (m_FullObj, kept outside this object) appears and this object goes, with the dish.
class GimmickMouse : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  enum class eSTEP_LIST { NONE = 0, START = 1, WAIT = 2, EAT = 3, END = 4 };

  // Starts a meal; `isSuc`: the dish is the one this mouse wants.
  void StartEat(bool isSuc);
  // Called by the eating animation.
  void EventChangeObj();
  void EventDelete();
  // True when the mouse is not eating.
  bool IsEat() const { return m_eStep == eSTEP_LIST::NONE; }
  eSTEP_LIST step() const { return m_eStep; }

  // Scene data.
  engine::Ref<engine::GameObject> m_FoodPos;  // a served dish becomes its child
  ItemData::eTYPE_LIST m_AnsType = ItemData::eTYPE_LIST::NONE;
  engine::Ref<engine::GameObject> m_FullObj;
  engine::Ref<engine::GameObject> m_ShadowObj;
  float m_WaitTime = 0;
  std::shared_ptr<engine::AudioClip> m_EatSe;
  std::shared_ptr<engine::AudioClip> m_SucSe;

 protected:
  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  engine::Ref<engine::Animator> m_Animator;
  bool m_IsSuc = false;
  bool m_IsEatEnd = false;
  float m_Time = 0;
};

// The mouse family: a tap on a mouse with a dish selected in the inventory serves it
// (one use of the item) and the mouse eats; the listed objects hide during each meal.
// Solved when every mouse is content; after the reveal the screen fades to black, the
// contented mice and their shadows go, new tap areas are enabled and the screen fades in.
class GimmickMouseManager : public GimmickBase {
 public:
  static const engine::ComponentType& StaticType();

  enum class eMOUSE_LIST { CHILD = 0, MOTHER = 1, FATHER = 2 };
  enum class eSUBSTEP_LIST { NONE = 0, START = 1, FADEWAIT1 = 2, CHANGE = 3, FADEWAIT2 = 4, END = 5, MAX = 6 };

  // Scene data.
  std::vector<engine::Ref<engine::GameObject>> m_FoodPrefabList;  // served dish of COOK1..COOK6
  std::vector<engine::Ref<GimmickMouse>> m_MouseList;
  std::vector<engine::Ref<engine::BoxCollider2D>> m_ColiderList;  // enabled once the mice are gone
  float m_SubFadeTime = 0;

 protected:
  bool IsSuc() const override;
  void ExecSuc() override;
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnTap(const engine::PointerHit& hit) override;

 private:
  // What the end sequence and the success test need of a mouse, kept from the start:
  // a contented mouse's own object, and with it its component, is gone by then.
  struct MouseParts {
    engine::Ref<engine::GameObject> full;
    engine::Ref<engine::GameObject> shadow;
  };

  bool IsEating() const;
  // The mouse whose object is the parent of `hit`; nullptr when none.
  GimmickMouse* MouseOf(const engine::GameObject* hit) const;
  void Serve(GimmickMouse& mouse, ItemData::eTYPE_LIST dish);
  void UpdateSubStep();
  bool IsFadeIdle() const;
  void StartFade(FadeBoard::eTYPE_LIST eType) const;

  engine::Ref<ItemManager> m_ItemManager;
  eSUBSTEP_LIST m_eSubStep = eSUBSTEP_LIST::NONE;
  engine::Ref<FadeBoard> m_FadeBoard;
  std::vector<MouseParts> m_MouseParts;
};

// The dish counter: lets the player carry at most as many dishes as there are hungry mice.
// Recomputed every frame from the inventory: which dish tap areas work and which dish
// pictures still stand on the counter.
class FoodManager : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  // Scene data.
  std::vector<engine::Ref<engine::Collider2D>> m_ColiderList;  // entry k takes dish COOK1 + k
  ObjectList m_DishList;
  ObjectList m_MouseList;  // one per mouse, shown while it is hungry

 protected:
  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  engine::Ref<ItemManager> m_ItemManager;
};

// The nutcracker doll: a tap makes it bite. A walnut placed in it cracks and fires the
// event list; an orb ornament placed in it plays its animation. The scene makes the doll
// bite with its sound through PlayEatAnim.
class GimmickDoll : public engine::Component, public engine::TapReceiver {
 public:
  static const engine::ComponentType& StaticType();

  void PlayEatAnim();

  // Scene data. The walnut's and the ornament's objects are shown once placed.
  engine::Ref<engine::Animator> m_DollAnimator;
  engine::Ref<engine::Animator> m_OrbAnimator;
  engine::Ref<engine::Animator> m_KurumiAnimator;
  std::shared_ptr<engine::AudioClip> m_KurumiSE;
  std::shared_ptr<engine::AudioClip> m_OrbSE;
  std::shared_ptr<engine::AudioClip> m_EatSE;
  engine::Ref<engine::GameObject> m_InvisibleObj;  // hidden when the doll bites
  engine::EventList m_Events;                      // when the walnut cracks

 protected:
  void OnFirstFrame() override;
  void OnTap(const engine::PointerHit& hit) override;

 private:
  // Starts the bite and hides m_InvisibleObj; false without a doll animation.
  bool Bite();

  engine::Ref<BgChanger> m_BgChanger;
};
