/*
 * Feeds carried dishes to mice and lets a nutcracker doll bite. A tap reaches GimmickMouseManager,
 * which uses up the selected dish and starts one GimmickMouse; that mouse steps through its meal
 * and waits for its animation to call back. When every mouse has been fed rightly, the manager
 * runs a black fade and changes the scene under it. FoodManager separately works out each frame
 * which dishes can still be taken, and GimmickDoll answers taps and calls directly, without steps
 * of its own.
 */
#include "game/puzzles/feeding_puzzles.h"

#include <algorithm>

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/core/commondata.h"
#include "game/core/countdown.h"
#include "game/inventory/item_manager.h"
#include "game/puzzles/puzzle_parts.h"
#include "game/room/bg_changer.h"

WL_REGISTER_COMPONENT(GimmickMouse, [](auto& t) {
  t.Field("m_FoodPos", &GimmickMouse::m_FoodPos);
  t.Field("m_AnsType", &GimmickMouse::m_AnsType);
  t.Field("m_FullObj", &GimmickMouse::m_FullObj);
  t.Field("m_ShadowObj", &GimmickMouse::m_ShadowObj);
  t.Field("m_WaitTime", &GimmickMouse::m_WaitTime);
  t.Field("m_EatSe", &GimmickMouse::m_EatSe);
  t.Field("m_SucSe", &GimmickMouse::m_SucSe);
  t.Op("EventChangeObj", &GimmickMouse::EventChangeObj);
  t.Op("EventDelete", &GimmickMouse::EventDelete);
});

WL_REGISTER_COMPONENT(GimmickMouseManager, [](auto& t) {
  t.Inherit(GimmickBase::StaticType());
  t.Field("m_FoodPrefabList", &GimmickMouseManager::m_FoodPrefabList);
  t.Field("m_MouseList", &GimmickMouseManager::m_MouseList);
  t.Field("m_ColiderList", &GimmickMouseManager::m_ColiderList);
  t.Field("m_SubFadeTime", &GimmickMouseManager::m_SubFadeTime);
});

WL_REGISTER_COMPONENT(FoodManager, [](auto& t) {
  t.Field("m_ColiderList", &FoodManager::m_ColiderList);
  t.Field("m_DishList", &FoodManager::m_DishList);
  t.Field("m_MouseList", &FoodManager::m_MouseList);
});

WL_REGISTER_COMPONENT(GimmickDoll, [](auto& t) {
  t.Field("m_DollAnimator", &GimmickDoll::m_DollAnimator);
  t.Field("m_OrbAnimator", &GimmickDoll::m_OrbAnimator);
  t.Field("m_KurumiAnimator", &GimmickDoll::m_KurumiAnimator);
  t.Field("m_KurumiSE", &GimmickDoll::m_KurumiSE);
  t.Field("m_OrbSE", &GimmickDoll::m_OrbSE);
  t.Field("m_EatSE", &GimmickDoll::m_EatSE);
  t.Field("m_InvisibleObj", &GimmickDoll::m_InvisibleObj);
  t.Field("m_Events", &GimmickDoll::m_Events);
  t.Op("PlayEatAnim", &GimmickDoll::PlayEatAnim);
});

namespace {

using eTYPE_LIST = ItemData::eTYPE_LIST;

// Treats COOK1 to COOK6 as one unbroken run of values. DishNo relies on the same run to turn a
// dish into a list index.
bool IsDish(eTYPE_LIST type) { return type >= eTYPE_LIST::COOK1 && type <= eTYPE_LIST::COOK6; }

// 0 for COOK1 and so on.
int DishNo(eTYPE_LIST type) { return static_cast<int>(type) - static_cast<int>(eTYPE_LIST::COOK1); }

}  // namespace

// ---- One mouse

void GimmickMouse::OnFirstFrame() { m_Animator = game_object().GetComponent<engine::Animator>(); }

// m_IsEatEnd is cleared first: left over from an earlier wrong dish, it would end the new meal as
// soon as END is reached.
void GimmickMouse::StartEat(bool isSuc) {
  m_IsEatEnd = false;
  m_IsSuc = isSuc;
  m_eStep = eSTEP_LIST::START;
}

void GimmickMouse::OnUpdate() {
  switch (m_eStep) {
    case eSTEP_LIST::START:
      m_Time = m_WaitTime;
      PlayGimmickSe(m_EatSe);
      m_eStep = eSTEP_LIST::WAIT;
      break;
    case eSTEP_LIST::WAIT:
      if (CountDown(m_Time, engine().time().delta_time())) m_eStep = eSTEP_LIST::EAT;
      break;
    case eSTEP_LIST::EAT:
      if (m_Animator) m_Animator->SetTrigger("EatTrigger");
      m_eStep = eSTEP_LIST::END;
      break;
    case eSTEP_LIST::END:
      // Set by EventChangeObj; until that call comes the mouse stays in this step.
      if (m_IsEatEnd) m_eStep = eSTEP_LIST::NONE;
      break;
    case eSTEP_LIST::NONE:
      break;
  }
}

// Ends the meal for either outcome. After a wrong dish nothing else happens and the mouse can be
// served again; after the right one its full object appears.
void GimmickMouse::EventChangeObj() {
  if (m_IsSuc) {
    SetActiveIfAny(m_FullObj, true);
    PlayGimmickSe(m_SucSe);
  }
  m_IsEatEnd = true;
}

// A mouse given the wrong dish must stay to be fed again, so the call does nothing for it.
void GimmickMouse::EventDelete() {
  if (m_IsSuc) engine().scenes().Destroy(&game_object());
}

// ---- The mouse family

void GimmickMouseManager::OnFirstFrame() {
  GimmickBase::OnFirstFrame();
  m_ItemManager = engine().scenes().FindObjectOfType<ItemManager>();
  if (CommonData* data = FindCommonData(engine())) m_FadeBoard = data->GetFadeBoard();
  // Copies of the references, because a fed mouse is destroyed in EventDelete while IsSuc and the
  // CHANGE step still need its full and shadow objects.
  m_MouseParts.clear();
  for (const auto& mouse : m_MouseList) {
    if (mouse) m_MouseParts.push_back({mouse->m_FullObj, mouse->m_ShadowObj});
  }
}

void GimmickMouseManager::OnTap(const engine::PointerHit& hit) {
  if (IsChangeBg() || !m_ItemManager) return;
  ItemData* dish = m_ItemManager->GetSelect();
  if (!dish || !IsDish(dish->m_Type)) return;
  GimmickMouse* mouse = MouseOf(hit.hit);
  // IsEat tells that a mouse is free to eat, not that it is eating. One meal at a time: while any
  // mouse is busy, no other can be served. All refusals come before UseItem, so a refused tap
  // costs no dish.
  if (IsEating() || !mouse || !mouse->IsEat()) return;

  // Copied first, so the item is not read after UseItem.
  const eTYPE_LIST type = dish->m_Type;
  m_ItemManager->UseItem(dish);
  // A wrong dish is used up and eaten too; the comparison only decides how the meal ends.
  mouse->StartEat(type == mouse->m_AnsType);
  SetActiveAll(m_SucInvalidList, false);
  Serve(*mouse, type);
}

GimmickMouse* GimmickMouseManager::MouseOf(const engine::GameObject* hit) const {
  if (!hit || !hit->parent()) return nullptr;
  for (const auto& mouse : m_MouseList) {
    // The tap area must be a direct child of the mouse object; a hit on the mouse itself or on
    // something deeper finds no mouse.
    if (mouse && &mouse->game_object() == hit->parent()) return mouse.get();
  }
  return nullptr;
}

void GimmickMouseManager::Serve(GimmickMouse& mouse, eTYPE_LIST dish) {
  // COOK2 gives 1, the second entry of m_FoodPrefabList.
  engine::GameObject* served = PartAt(m_FoodPrefabList, DishNo(dish));
  // The template's own local placement, under the mouse's dish position.
  if (served && mouse.m_FoodPos) engine().scenes().Instantiate(*served, mouse.m_FoodPos.get());
}

// A destroyed mouse is skipped, so it cannot block the remaining ones.
bool GimmickMouseManager::IsEating() const {
  return std::any_of(m_MouseList.begin(), m_MouseList.end(),
                     [](const engine::Ref<GimmickMouse>& mouse) { return mouse && !mouse->IsEat(); });
}

// Asks the kept full objects rather than the mice, which may be gone by now.
bool GimmickMouseManager::IsSuc() const {
  return std::all_of(m_MouseParts.begin(), m_MouseParts.end(),
                     [](const MouseParts& parts) { return IsShown(parts.full); });
}

// Only starts the sequence; UpdateSubStep carries it on over the following frames.
void GimmickMouseManager::ExecSuc() {
  SetActiveAll(m_SucInvalidList, false);
  m_eSubStep = eSUBSTEP_LIST::START;
}

void GimmickMouseManager::OnUpdate() {
  GimmickBase::OnUpdate();
  UpdateSubStep();
  // The listed objects stay away while a mouse eats.
  if (m_eStep == eSTEP_LIST::CHECK && m_eSubStep == eSUBSTEP_LIST::NONE) SetActiveAll(m_SucInvalidList, !IsEating());
}

void GimmickMouseManager::UpdateSubStep() {
  switch (m_eSubStep) {
    case eSUBSTEP_LIST::START:
      StartFade(FadeBoard::eTYPE_LIST::FADEOUT);
      m_eSubStep = eSUBSTEP_LIST::FADEWAIT1;
      break;
    case eSUBSTEP_LIST::FADEWAIT1:
      if (IsFadeIdle()) m_eSubStep = eSUBSTEP_LIST::CHANGE;
      break;
    case eSUBSTEP_LIST::CHANGE:
      // Done between the two fades, so the objects vanish and the colliders come on while the
      // screen is black.
      for (const MouseParts& parts : m_MouseParts) {
        SetActiveIfAny(parts.full, false);
        SetActiveIfAny(parts.shadow, false);
      }
      for (const auto& collider : m_ColiderList) {
        if (collider) collider->SetEnabled(true);
      }
      StartFade(FadeBoard::eTYPE_LIST::FADEIN);
      m_eSubStep = eSUBSTEP_LIST::FADEWAIT2;
      break;
    case eSUBSTEP_LIST::FADEWAIT2:
      if (IsFadeIdle()) {
        // The listed objects return only after the picture is fully back.
        SetActiveAll(m_SucInvalidList, true);
        m_eSubStep = eSUBSTEP_LIST::END;
      }
      break;
    case eSUBSTEP_LIST::END:
      m_eSubStep = eSUBSTEP_LIST::NONE;
      break;
    case eSUBSTEP_LIST::NONE:
    case eSUBSTEP_LIST::MAX:
      break;
  }
}

// Without the common object's overlay the sequence runs without fades.
bool GimmickMouseManager::IsFadeIdle() const {
  return !m_FadeBoard || m_FadeBoard->GetState() == FadeBoard::eSTEP_LIST::NONE;
}

void GimmickMouseManager::StartFade(FadeBoard::eTYPE_LIST eType) const {
  if (m_FadeBoard) m_FadeBoard->Start(eType, FadeBoard::eCOLOR_LIST::BLACK, m_SubFadeTime);
}

// ---- Dish counter

void FoodManager::OnFirstFrame() { m_ItemManager = engine().scenes().FindObjectOfType<ItemManager>(); }

// Weighs the dishes carried against the mice still shown and sets the tap areas and dish pictures
// from the two counts. It runs every frame, so a used dish or a fed mouse shows up without any
// notice from the manager.
void FoodManager::OnUpdate() {
  std::vector<eTYPE_LIST> held;
  if (m_ItemManager) {
    for (const auto& item : m_ItemManager->m_ItemArray) {
      if (item && IsDish(item->m_Type)) held.push_back(item->m_Type);
    }
  }
  const auto hungry = static_cast<size_t>(std::count_if(m_MouseList.begin(), m_MouseList.end(), IsShown));

  for (size_t k = 0; k < m_ColiderList.size(); ++k) {
    engine::Collider2D* collider = m_ColiderList[k].get();
    if (!collider) continue;
    // Also true with no hungry mice, 0 >= 0, which turns every tap area off.
    if (held.size() >= hungry) {
      // Enough dishes carried for every hungry mouse.
      collider->SetEnabled(false);
    } else if (std::none_of(held.begin(), held.end(),
                            [k](eTYPE_LIST type) { return DishNo(type) == static_cast<int>(k); })) {
      // A dish not carried can be taken; the tap area of one carried keeps its state.
      collider->SetEnabled(true);
    }
  }
  // Here k is a plain count, not a dish number: with three hungry mice and one dish carried,
  // entries 1 and 2 are shown and the rest hidden.
  for (size_t k = 0; k < m_DishList.size(); ++k) SetActiveIfAny(m_DishList[k], k < hungry && k >= held.size());
}

// ---- Nutcracker doll

void GimmickDoll::OnFirstFrame() { m_BgChanger = engine().scenes().FindObjectOfType<BgChanger>(); }

void GimmickDoll::OnTap(const engine::PointerHit&) {
  // Taps during a view change are ignored.
  if (m_BgChanger && m_BgChanger->IsChange()) return;
  Bite();
  // The nut and the orb are tested separately, so one tap can set off both if both are shown. Only
  // the nut raises m_Events.
  if (m_KurumiAnimator && IsShown(&m_KurumiAnimator->game_object())) {
    PlayGimmickSe(m_KurumiSE);
    m_KurumiAnimator->SetTrigger("IsEat");
    m_Events.Invoke();
  }
  if (m_OrbAnimator && IsShown(&m_OrbAnimator->game_object())) {
    PlayGimmickSe(m_OrbSE);
    m_OrbAnimator->SetTrigger("IsEat");
  }
}

// The bite without nut or orb, for calls from scene data. Its sound plays only if there is a doll
// animator to move.
void GimmickDoll::PlayEatAnim() {
  if (Bite()) PlayGimmickSe(m_EatSE);
}

// Shared by the tap and PlayEatAnim. Without an animator it changes nothing, and m_InvisibleObj
// stays as it was.
bool GimmickDoll::Bite() {
  if (!m_DollAnimator) return false;
  m_DollAnimator->SetTrigger("IsEat");
  SetActiveIfAny(m_InvisibleObj, false);
  return true;
}
