/*
 * Turns a tap into a checked, one-shot set of room changes. OnTap refuses during a view switch,
 * then IsCheck tests the conditions and uses up the needed item, and ExecEvent applies the effects
 * in a fixed order that ends with the scene's event list. A removal with fade is only started
 * there; OnUpdate carries it out over the following frames through m_eStep. The references looked
 * up in OnFirstFrame may stay empty, and the code then skips the work that depends on them.
 */
#include "game/room/touch_event.h"

#include <algorithm>

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "engine/input/collider.h"
#include "game/core/commondata.h"
#include "game/inventory/item_data.h"
#include "game/inventory/item_manager.h"
#include "game/room/bg_changer.h"
#include "game/room/play_effect.h"
#include "game/sound/sound_manager.h"

WL_REGISTER_COMPONENT(TouchEvent, [](auto& t) {
  using E = TouchEvent;
  t.template Enum<E::eTHIS_STATE_LIST>(
      {{"NONE", 0}, {"HIDDEN", 1}, {"DELETE", 2}, {"FADE_DELETE", 3}, {"MAX", 4}});
  t.template Enum<E::ePART_STATE_LIST>({{"NONE", 0}, {"VISIBLE", 1}, {"HIDDEN", 2}, {"DELETE", 3}, {"MAX", 4}});
  t.template Enum<E::eBGCHANGE_TYPE_LIST>({{"FADE", 0}, {"INSTANT", 1}});
  t.Field("m_ThisState", &E::m_ThisState);
  t.Field("m_GetItem", &E::m_GetItem);
  t.Field("m_GetPart", &E::m_GetPart);
  t.Field("m_UseItem", &E::m_UseItem);
  t.Field("m_UsePart", &E::m_UsePart);
  t.Field("m_UseState", &E::m_UseState);
  t.Field("m_UseErasePartObj", &E::m_UseErasePartObj);
  t.Field("m_UseVisiblePartObj", &E::m_UseVisiblePartObj);
  t.Field("m_ChangeBg", &E::m_ChangeBg);
  t.Field("m_eBGChangeType", &E::m_eBGChangeType);
  t.Field("m_CatNum", &E::m_CatNum);
  t.Field("m_NormalSe", &E::m_NormalSe);
  t.Field("m_UseSe", &E::m_UseSe);
  t.Field("m_Events", &E::m_Events);
  t.Field("m_FailEvents", &E::m_FailEvents);
  t.Field("m_BgChanger", &E::m_BgChanger);
});

namespace {

// Frames of the self-removal fade after its start: alpha 1, 0.8, ... 0.
constexpr int32_t kFadeFrames = 5;

}  // namespace

void TouchEvent::OnFirstFrame() {
  auto& scenes = engine().scenes();
  m_ItemManager = scenes.FindObjectOfType<ItemManager>();
  if (!m_BgChanger) m_BgChanger = scenes.FindObjectOfType<BgChanger>();
  m_CommonData = FindCommonData(engine());
}

bool TouchEvent::IsChangingView() const { return m_BgChanger && m_BgChanger->IsChange(); }

bool TouchEvent::HasEnoughCatPieces() const { return !m_ItemManager || m_ItemManager->GetCatNum() >= m_CatNum; }

// Tells whether the item to pick up fits, counting the slot that this same tap would empty. If the
// selected item is the needed one and is on its last use, one slot is treated as free, so a swap
// works even with a full bar. If uses remain after this one, the item keeps its slot and no credit
// is given.
bool TouchEvent::HasRoomForGetItem() const {
  if (!m_ItemManager || !m_GetItem) return true;
  const ItemData* selected = m_ItemManager->m_SelectItem.get();
  const bool frees_slot = m_UseItem && selected && selected->m_Type == m_UseItem->m_Type && selected->IsLastUse();
  return m_ItemManager->HasRoomFor(*m_GetItem, frees_slot ? 1 : 0);
}

// Calling this is not a harmless query: on success it spends one use of the selected item. Call it
// once for each attempt, and follow a true result with ExecEvent, or the item is spent for
// nothing.
bool TouchEvent::IsCheck() {
  if (!m_ItemManager) return true;
  ItemData* selected = m_ItemManager->m_SelectItem.get();
  const bool has_item = !m_UseItem || (selected && selected->m_Type == m_UseItem->m_Type);
  // Every condition holds before anything is used up: a failed tap costs the player nothing.
  if (!has_item || !HasEnoughCatPieces() || !HasRoomForGetItem()) return false;
  // When an item is needed, has_item has already proved that selected is not null, so both calls
  // below can use it without a further test.
  if (m_UseItem) {
    m_ItemManager->UseItem(selected);
    selected->SetPress(false);
  }
  return true;
}

// Without an item manager the part change, the object lists and the item gift are skipped, while
// the view switch, the object's own state, the sound and the events still run.
void TouchEvent::ExecEvent() {
  if (m_ItemManager) {
    ApplyUsePart();
    // When there is a view to switch to, the lists are not applied here: SwitchView hands them to
    // the view switcher for a FADE change.
    if (!m_ChangeBg) HideThenShow(m_UseErasePartObj, m_UseVisiblePartObj);
    if (m_GetItem) {
      m_ItemManager->AddItem(m_GetItem.get(), false);
      if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::GET_ITEM, 0.0f);
      // The part is removed only along with a given item; m_GetPart has no effect when m_GetItem
      // is empty.
      if (m_GetPart) engine().scenes().Destroy(m_GetPart.get());
    }
  }
  SwitchView();
  ApplyThisState();
  PlayEffect(m_UseSe);
  m_Events.Invoke();
}

void TouchEvent::ApplyUsePart() {
  if (!m_UsePart) return;
  switch (m_UseState) {
    case ePART_STATE_LIST::DELETE:
      engine().scenes().Destroy(m_UsePart.get());
      break;
    case ePART_STATE_LIST::HIDDEN:
      m_UsePart->SetActive(false);
      break;
    case ePART_STATE_LIST::VISIBLE:
      m_UsePart->SetActive(true);
      break;
    case ePART_STATE_LIST::NONE:
    case ePART_STATE_LIST::MAX:
      break;
  }
}

void TouchEvent::SwitchView() {
  if (!m_BgChanger || !m_ChangeBg || !HasEnoughCatPieces()) return;
  if (m_eBGChangeType == eBGCHANGE_TYPE_LIST::INSTANT) {
    m_BgChanger->InstantChange(m_ChangeBg.get());
  } else {
    m_BgChanger->Change(m_ChangeBg.get(), m_UseVisiblePartObj, m_UseErasePartObj);
  }
}

void TouchEvent::ApplyThisState() {
  switch (m_ThisState) {
    case eTHIS_STATE_LIST::FADE_DELETE:
      // The fade works on the sprite's alpha, so an object without a sprite renderer has nothing
      // to fade and is destroyed at once.
      m_Sprite = game_object().GetComponent<engine::SpriteRenderer>();
      if (m_Sprite) {
        m_eStep = eSTEP_LIST::FADE_START;
      } else {
        engine().scenes().Destroy(&game_object());
      }
      break;
    case eTHIS_STATE_LIST::DELETE:
      engine().scenes().Destroy(&game_object());
      break;
    case eTHIS_STATE_LIST::HIDDEN:
      for (auto* collider : game_object().GetComponents<engine::Collider2D>()) collider->SetEnabled(false);
      break;
    case eTHIS_STATE_LIST::NONE:
    case eTHIS_STATE_LIST::MAX:
      break;
  }
}

void TouchEvent::OnTap(const engine::PointerHit&) {
  if (IsChangingView()) return;
  if (IsCheck()) {
    ExecEvent();
    return;
  }
  // A full bar leaves the item where it lies, to be taken once there is room.
  if (!HasRoomForGetItem()) {
    m_ItemManager->PlayFullSe();
    return;
  }
  PlayEffect(m_NormalSe);
  m_FailEvents.Invoke();
}

void TouchEvent::OnUpdate() {
  switch (m_eStep) {
    case eSTEP_LIST::FADE_START:
      // The counter runs 5, 4, 3, 2, 1, 0, which gives six updates with alpha 1, 0.8, 0.6, 0.4,
      // 0.2 and 0. Only at -1 does the step move on, so the fully transparent frame is included
      // before the object is destroyed on the next update.
      m_FadeTime = kFadeFrames;
      m_eStep = eSTEP_LIST::FADE_WAIT;
      break;
    case eSTEP_LIST::FADE_WAIT:
      if (m_Sprite) m_Sprite->color.a = std::max(0.0f, static_cast<float>(m_FadeTime) / kFadeFrames);
      m_FadeTime -= 1;
      if (m_FadeTime < 0) m_eStep = eSTEP_LIST::FADE_END;
      break;
    case eSTEP_LIST::FADE_END:
      engine().scenes().Destroy(&game_object());
      m_eStep = eSTEP_LIST::NONE;
      break;
    case eSTEP_LIST::NONE:
      break;
  }
}
