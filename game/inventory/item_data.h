#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/inventory/press_event.h"

class ItemManager;

// One item held in the inventory bar (or an item template that touch events give). Its
// object has a picture and a collider: a tap selects or deselects it, holding the selected
// item for HOLD_TIME seconds opens its detail window.
class ItemData : public engine::Component, public engine::TapReceiver {
 public:
  static const engine::ComponentType& StaticType();

  // COOK1..COOK6 and CAT_PIECE1..CAT_PIECE5 are used arithmetically: keep both runs
  // contiguous and in order.
  enum class eTYPE_LIST : int32_t {
    NONE = 0, BACKET, BACKET_WATER, ORIGAMI, BELL, SLED, SANTA, CANDLE, MATCH, ORB,
    WATERING_CAN = 10, SHOVEL, KEY1, SWEET, SCOOP, NET, CORKSCREW, FISH,
    COOK1 = 18, COOK2, COOK3, COOK4, COOK5, COOK6,
    PAZZULE = 24, BROOM, LIGHT, SCISSORS, PUMPKIN, KEY2, CHESS1, CHESS2, CHESS3, KNIGHT_KEY, MILK,
    REMOCON = 35, CLOCK_KEY, LIGHT_BULB_R, LIGHT_BULB_G, FIREWOOD, KEY3, MOJI_I, MOJI_V, UMBRELLA,
    TREE = 44, RABBIT, FISH2, PUMPKIN2, SNOWMAN, TUTORIAL_KEY,
    CAT_PIECE1 = 50, CAT_PIECE2, CAT_PIECE3, CAT_PIECE4, CAT_PIECE5,
    MAX = 55,
  };

  // Seconds a press on the selected item must last to open its detail window.
  static constexpr float HOLD_TIME = 1.2f;

  // A cat piece never takes a slot; its number is type − CAT_PIECE1.
  static bool IsCatPiece(eTYPE_LIST type) { return type >= eTYPE_LIST::CAT_PIECE1; }
  static int CatPieceNo(eTYPE_LIST type) {
    return static_cast<int>(type) - static_cast<int>(eTYPE_LIST::CAT_PIECE1);
  }

  // Sets m_IsPress and raises m_PressEvent with `isPress`. Touch events call it with
  // false after using an item.
  void SetPress(bool isPress);

  void OnPress(const engine::PointerHit& hit) override;
  void OnRelease(const engine::PointerHit& hit) override;
  void OnTap(const engine::PointerHit& hit) override;
  void OnPointerLeave(const engine::PointerHit& hit) override;

  // Scene data of the item's template.
  eTYPE_LIST m_Type = eTYPE_LIST::NONE;
  // Negative: unlimited. 0 and 1 both mean the item goes at its first use.
  int32_t m_UseCount = 0;
  // Whether the next use takes the item out of the bar.
  bool IsLastUse() const { return m_UseCount == 0 || m_UseCount == 1; }
  // Template of the enlarged picture of the detail window; empty: no detail view.
  engine::Ref<engine::GameObject> m_DetailObj;
  // Template of the picture shown over the detail picture at the item's first showing.
  engine::Ref<engine::GameObject> m_GetOnlyObj;

  // Not stored with the template: every copy starts with these defaults.
  engine::Ref<ItemManager> m_ItemManager;
  bool m_bStart = false;  // the get-only picture has been shown
  PressEvent m_PressEvent;
  bool m_IsPress = false;     // a press-and-hold is counting
  bool m_IsCloseing = false;  // this press began on the item the detail window shows
  float m_Time = 0;           // time left of the press-and-hold
  bool m_IsSelCancel = false; // the next tap is ignored (set by a swipe of the bar)

 protected:
  void OnFirstFrame() override;
  void OnUpdate() override;
};
