/*
 * Handles a cabinet opened in order, ivy strands cut with an item, and a watcher over fallen
 * leaves. The shelf does all its work in OnTap and keeps its progress in m_NowIndex, which IsSuc
 * reads. The ivy runs a small cycle: a tap starts the cut and sets WAIT, the animation's call to
 * AnimEndIvy sets END, and the next OnUpdate removes the strand and accepts taps again. The leaves
 * are polled every frame.
 */
#include "game/puzzles/shelf_ivy_leaves.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/inventory/item_data.h"
#include "game/inventory/item_manager.h"
#include "game/puzzles/puzzle_parts.h"
#include "game/room/bg_changer.h"

WL_REGISTER_COMPONENT(GimmickShelf, [](auto& t) {
  t.Inherit(GimmickBase::StaticType());
  t.Field("m_ColList", &GimmickShelf::m_ColList);
  t.Field("m_OpenList", &GimmickShelf::m_OpenList);
  t.Field("m_OpenSe", &GimmickShelf::m_OpenSe);
  t.Field("m_CloseSe", &GimmickShelf::m_CloseSe);
  t.Field("m_NoOpenSe", &GimmickShelf::m_NoOpenSe);
});

WL_REGISTER_COMPONENT(CheckIvy, [](auto& t) {
  t.Field("m_UseItem", &CheckIvy::m_UseItem);
  t.Field("m_IvyList", &CheckIvy::m_IvyList);
  t.Field("m_BackButton", &CheckIvy::m_BackButton);
  t.Field("m_CutSe", &CheckIvy::m_CutSe);
  t.Op("AnimEndIvy", &CheckIvy::AnimEndIvy);
});

WL_REGISTER_COMPONENT(CheckLeaves, [](auto& t) {
  t.Field("m_LeaveList", &CheckLeaves::m_LeaveList);
  t.Field("m_EraseObj", &CheckLeaves::m_EraseObj);
});

namespace {

constexpr int kDoors = 6;
constexpr int kLastDoor = kDoors - 1;

}  // namespace

// ---- Shelf

void GimmickShelf::OnFirstFrame() {
  GimmickBase::OnFirstFrame();
  m_NowIndex = 0;
}

void GimmickShelf::OnTap(const engine::PointerHit& hit) {
  // Any tap on the cabinet shuts the open door first.
  int open = -1;
  // Runs through the whole list without stopping, so every door is shut whichever one was tapped;
  // `open` remembers which had been showing.
  for (size_t i = 0; i < m_OpenList.size(); ++i) {
    if (IsShown(m_OpenList[i])) open = static_cast<int>(i);
    SetActiveIfAny(m_OpenList[i], false);
  }

  const int door = IndexOfPart(m_ColList, hit.hit);
  if (door < 0) return;
  // The last door has index 5 and needs a count of 5, meaning doors 0 to 4 were opened in order. A
  // refused try leaves the count as it was.
  if (door == kLastDoor && m_NowIndex != kLastDoor && !IsSuc()) {
    PlayGimmickSe(m_NoOpenSe);
    return;
  }
  if (door == open) {
    PlayGimmickSe(m_CloseSe);
    return;
  }
  if (engine::GameObject* inside = PartAt(m_OpenList, door)) inside->SetActive(true);
  // Only the next door in order counts; opening any other starts the count again.
  if (!IsSuc()) m_NowIndex = door == m_NowIndex ? door + 1 : 0;
  PlayGimmickSe(m_OpenSe);
}

bool GimmickShelf::IsSuc() const { return m_NowIndex == kDoors; }

// ---- Ivy

void CheckIvy::OnFirstFrame() {
  m_ItemManager = engine().scenes().FindObjectOfType<ItemManager>();
  m_BgChanger = engine().scenes().FindObjectOfType<BgChanger>();
}

void CheckIvy::OnTap(const engine::PointerHit& hit) {
  if ((m_BgChanger && m_BgChanger->IsChange()) || m_eStep != eSTEP_LIST::NONE) return;
  // The item is used before the strand is looked for, so a tap beside the strands spends
  // one use too.
  if (!UseNeededItem()) return;

  const int index = IndexOfPart(m_IvyList, hit.hit);
  if (index < 0) return;
  engine::GameObject* strand = PartAt(m_IvyList, index);
  if (auto* cut = strand->GetComponent<engine::Animator>()) cut->SetTrigger("CutTrigger");
  m_NowAnimObj = strand;
  PlayGimmickSe(m_CutSe);
  SetActiveIfAny(m_BackButton, false);
  m_eStep = eSTEP_LIST::WAIT;
}

// Items are matched by type, not by identity. Without a needed item or an item manager the cut is
// free.
bool CheckIvy::UseNeededItem() {
  if (!m_ItemManager || !m_UseItem) return true;
  ItemData* selected = m_ItemManager->GetSelect();
  if (!selected || selected->m_Type != m_UseItem->m_Type) return false;
  m_ItemManager->UseItem(selected);
  return true;
}

void CheckIvy::AnimEndIvy() {
  // Calls outside WAIT are ignored, so a repeated one cannot end a cut twice. Removal is left to
  // OnUpdate.
  if (m_eStep == eSTEP_LIST::WAIT) m_eStep = eSTEP_LIST::END;
}

void CheckIvy::OnUpdate() {
  if (m_eStep != eSTEP_LIST::END) return;
  if (engine::GameObject* strand = m_NowAnimObj.get()) {
    // The entry leaves the list before its object is destroyed. If the strand is already gone, the
    // steps below still bring back the button and free the input.
    m_IvyList.erase(std::remove(m_IvyList.begin(), m_IvyList.end(), m_NowAnimObj), m_IvyList.end());
    engine().scenes().Destroy(strand);
  }
  m_NowAnimObj.Reset();
  SetActiveIfAny(m_BackButton, true);
  m_eStep = eSTEP_LIST::NONE;
}

// ---- Leaves

void CheckLeaves::OnUpdate() {
  // A hidden leaf is still there; only destroyed ones are gone.
  const bool any_left = std::any_of(m_LeaveList.begin(), m_LeaveList.end(),
                                    [](const engine::Ref<engine::GameObject>& leaf) { return leaf.get() != nullptr; });
  // Repeated every frame, so objects switched on later are hidden again. An empty leaf list counts
  // as none left.
  if (!any_left) SetActiveAll(m_EraseObj, false);
}
