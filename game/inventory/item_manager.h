#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/inventory/item_data.h"

class CatPieceManager;
class InputGame;
class ItemWindow;

// The stage's inventory bar: ten slots of which five show at a time, the selected item
// with its cursor, the two page positions and the swipe that drags the bar, the entry
// points of the item detail window and the pass-throughs to the cat-piece counter.
class ItemManager : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  static constexpr int PAGE_ITEM_MAX = 5;  // slots visible at once
  static constexpr int ITEM_MAX = 10;      // slots

  // Argument of SetScroll: jump (DIRECT_) or animate to the start (L) or end (R).
  enum class eSCROLL_TYPE_LIST { DIRECT_L = 0, DIRECT_R = 1, LEFT = 2, RIGHT = 3, MAX = 4 };
  // Step of the scroll animation.
  enum class eSCROLL_LIST { NONE = 0, START_L = 1, START_R = 2, WAIT = 3, END = 4, MAX = 5 };

  // Slots. A cat piece goes to the piece effect instead of a slot. `isDirect` false shows
  // the pick-up popup. Callers ask HasRoomFor first: on a full bar nothing is added.
  void AddItem(ItemData* data, bool isDirect);
  // Whether `data` finds a place: a cat piece always does, any other item needs an empty
  // slot, counting `freed` slots that the same tap empties first.
  bool HasRoomFor(const ItemData& data, int freed = 0) const;
  // The short sound of a pick-up that does not fit.
  void PlayFullSe() const;
  // Gives an item put into the bar the tap area m_ItemHitSize.
  void FitHitArea(engine::GameObject& item) const;
  // Uses `data` once if it is the selected item; removes it when its uses run out.
  void UseItem(ItemData* data);
  ItemData* GetSelect() const { return m_SelectItem.get(); }
  // Selects `data`, or deselects it when it is already selected.
  void SelectItem(ItemData* data);
  void DelCursol();
  // Lowest empty slot, or −1 when all are full.
  int GetBlankItemDataIndex() const;
  int GetItemDataNum() const;
  // Closes the first empty slot (only that one) and puts the item objects under their anchors.
  void SortPos();

  // Pages: 0 is the bar's start, 1 its end.
  void SetPage();
  void ChangePage(int moveNum);

  // The cat-piece counter.
  int GetCatNum() const;
  bool IsGetAllCatPiece() const;
  bool IsGetLast1CatPiece() const;
  void SetPieceMax(int num);
  void SetPieceNumMax();

  // Scrolling and swipes.
  void SetScroll(eSCROLL_TYPE_LIST type);
  void UpdateScroll();
  void SetIconPos(float posX);
  void AdjustIconPos();
  void OnInputDown();
  void OnInputDrag();
  void OnInputUp();

  // The detail window.
  void ShowSelectItemDetail();
  // For event lists.
  void CloseDetailWIndow();
  bool IsDetailWindow(const ItemData* data) const;
  void PressItemEvent(bool isPress);

  // Scene data.
  engine::Ref<engine::GameObject> m_SelCursolPrefab;
  std::vector<engine::Ref<ItemData>> m_ItemList;
  std::array<engine::Ref<ItemData>, ITEM_MAX> m_ItemArray;
  engine::Ref<engine::GameObject> m_PieceGetEffect;
  engine::Ref<ItemWindow> m_ItemWindow;
  engine::Ref<engine::GameObject> m_ArrowNext;
  engine::Ref<engine::GameObject> m_ArrowBack;
  engine::Ref<engine::GameObject> m_ScrollObject;
  engine::Ref<engine::GameObject> m_ScrollIconObject;
  eSCROLL_LIST m_eScrollStep = eSCROLL_LIST::NONE;
  // Eases in and out unless the scene gives its own curve.
  engine::AnimationCurve m_ScrollCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  engine::Ref<engine::GameObject> m_PressPrefab;
  std::shared_ptr<engine::AudioClip> m_FullSe;  // a pick-up that does not fit; none: silent
  // World size of an item's tap area in the bar, a thumb's width whatever the item's own
  // collider; 0: the item's own.
  engine::Vec2 m_ItemHitSize{0, 0};
  engine::Ref<engine::GameObject> m_PressIcon;
  engine::Ref<ItemData> m_SelectItem;
  engine::Ref<engine::GameObject> m_SelCursol;
  engine::Ref<CatPieceManager> m_CatPieceManager;
  int32_t m_PageNo = 0;
  std::vector<engine::Ref<engine::GameObject>> m_PosList;
  float m_ScrollWidth = 7.8f;      // background travel for five slots, local units
  float m_ScrollIconWidth = 4.0f;  // icon strip travel for five slots
  float m_MoveTime = 0.1f;         // animation seconds per slot of overflow
  float m_ScrollTime = 0;
  float m_ScrollEndTime = 0;
  engine::Vec3 m_StartPos;
  engine::Vec3 m_EndPos;
  engine::Vec3 m_IconStartPos;
  engine::Vec3 m_IconEndPos;
  float m_ScrollStart = 3.9f;      // background local x at the bar's start
  float m_ScrollIconStart = 1.75f; // icon strip x at the bar's start
  engine::Ref<InputGame> m_InputGame;
  float m_StartPosX = 0;
  bool m_IsDrag = false;
  float m_DisXScrollBG = 0;

 protected:
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Gives the swipe receiver's callbacks to this bar.
  void AttachInput();
  // The first anchor whose first active item is `data`; nullptr when there is none.
  engine::GameObject* AnchorOf(const ItemData* data) const;
  // n − 5 for n held items: how many slots the bar's end lies beyond its start.
  int Overflow() const { return GetItemDataNum() - PAGE_ITEM_MAX; }
  // Icon strip x at the bar's end (n − 5 steps left of the start; not clamped).
  float IconEndX() const;
  void SetStripsWorldX(float iconX);
};
