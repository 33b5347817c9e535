/*
 * Turns pointer events on an item's picture into selection, a timed hold and the closing of the
 * detail window. A press on the selected item starts the hold, OnUpdate counts it down, and a
 * release or the pointer leaving ends it early through SetPress. OnTap then acts on the flags that
 * OnPress left. While m_ItemManager is empty, taps do nothing.
 */
#include "game/inventory/item_data.h"

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/core/countdown.h"
#include "game/inventory/item_manager.h"
#include "game/inventory/item_window.h"

WL_REGISTER_COMPONENT(ItemData, [](auto& t) {
  t.template Enum<ItemData::eTYPE_LIST>({
      {"NONE", 0}, {"BACKET", 1}, {"BACKET_WATER", 2}, {"ORIGAMI", 3}, {"BELL", 4}, {"SLED", 5},
      {"SANTA", 6}, {"CANDLE", 7}, {"MATCH", 8}, {"ORB", 9}, {"WATERING_CAN", 10}, {"SHOVEL", 11},
      {"KEY1", 12}, {"SWEET", 13}, {"SCOOP", 14}, {"NET", 15}, {"CORKSCREW", 16}, {"FISH", 17},
      {"COOK1", 18}, {"COOK2", 19}, {"COOK3", 20}, {"COOK4", 21}, {"COOK5", 22}, {"COOK6", 23},
      {"PAZZULE", 24}, {"BROOM", 25}, {"LIGHT", 26}, {"SCISSORS", 27}, {"PUMPKIN", 28}, {"KEY2", 29},
      {"CHESS1", 30}, {"CHESS2", 31}, {"CHESS3", 32}, {"KNIGHT_KEY", 33}, {"MILK", 34}, {"REMOCON", 35},
      {"CLOCK_KEY", 36}, {"LIGHT_BULB_R", 37}, {"LIGHT_BULB_G", 38}, {"FIREWOOD", 39}, {"KEY3", 40},
      {"MOJI_I", 41}, {"MOJI_V", 42}, {"UMBRELLA", 43}, {"TREE", 44}, {"RABBIT", 45}, {"FISH2", 46},
      {"PUMPKIN2", 47}, {"SNOWMAN", 48}, {"TUTORIAL_KEY", 49}, {"CAT_PIECE1", 50}, {"CAT_PIECE2", 51},
      {"CAT_PIECE3", 52}, {"CAT_PIECE4", 53}, {"CAT_PIECE5", 54}, {"MAX", 55},
  });
  t.Field("m_Type", &ItemData::m_Type);
  t.Field("m_UseCount", &ItemData::m_UseCount);
  t.Field("m_DetailObj", &ItemData::m_DetailObj);
  t.Field("m_GetOnlyObj", &ItemData::m_GetOnlyObj);
  t.Field("m_PressEvent", &ItemData::m_PressEvent);
  t.Op("SetPress", &ItemData::SetPress);
});

void ItemData::OnFirstFrame() { m_ItemManager = engine().scenes().FindObjectOfType<ItemManager>(); }

void ItemData::SetPress(bool isPress) {
  m_IsPress = isPress;
  m_PressEvent.Invoke(isPress);
}

void ItemData::OnPress(const engine::PointerHit&) {
  // Cleared before the manager check, so a swipe's cancel ends with the next press and that press
  // can tap again.
  m_IsSelCancel = false;
  ItemManager* manager = m_ItemManager.get();
  if (!manager) return;
  if (manager->IsDetailWindow(this)) {
    // Lets OnTap tell a press on an already open window from the hold that opened it: such a hold
    // does not set this flag, so its closing tap does not count as a request to close.
    m_IsCloseing = true;
  } else if (m_IsPress) {
    SetPress(false);
  } else if (manager->m_SelectItem == this) {
    SetPress(true);
    m_Time = HOLD_TIME;
  }
}

void ItemData::OnRelease(const engine::PointerHit&) { SetPress(false); }

void ItemData::OnPointerLeave(const engine::PointerHit&) { SetPress(false); }

void ItemData::OnUpdate() {
  if (!m_IsPress) return;
  if (CountDown(m_Time, engine().time().delta_time())) {
    if (ItemManager* manager = m_ItemManager.get()) manager->ShowSelectItemDetail();
    SetPress(false);
  }
}

void ItemData::OnTap(const engine::PointerHit&) {
  ItemManager* manager = m_ItemManager.get();
  if (!manager || m_IsSelCancel) return;
  if (!manager->IsDetailWindow(this)) {
    manager->SelectItem(this);
    if (manager->m_ItemWindow) manager->m_ItemWindow->Close();
  } else if (m_IsCloseing) {
    // Needs no null check, because IsDetailWindow is true only when m_ItemWindow is set.
    manager->m_ItemWindow->Close();
    m_IsCloseing = false;
  }
}
