/*
 * Fills, empties and selects the slots of the inventory bar and decides when it scrolls. Slot i of
 * m_ItemArray belongs to anchor i of m_PosList, and AddItem puts a copy of the given item under
 * the first empty slot's anchor. UseItem removes a spent item and lets SortPos close the gap. Both
 * then go through ChangePage when the number of items calls for a scroll, and that drops the
 * selection. OnFirstFrame has to collect the anchors first: before that, AddItem finds no place
 * for an item.
 */
#include "game/inventory/item_manager.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/commondata.h"
#include "game/inventory/cat_piece_manager.h"
#include "game/inventory/input_game.h"
#include "game/inventory/item_window.h"
#include "game/inventory/piece_get_event.h"
#include "game/sound/sound_manager.h"

WL_REGISTER_COMPONENT(ItemManager, [](auto& t) {
  t.template Enum<ItemManager::eSCROLL_TYPE_LIST>(
      {{"DIRECT_L", 0}, {"DIRECT_R", 1}, {"LEFT", 2}, {"RIGHT", 3}, {"MAX", 4}});
  t.template Enum<ItemManager::eSCROLL_LIST>(
      {{"NONE", 0}, {"START_L", 1}, {"START_R", 2}, {"WAIT", 3}, {"END", 4}, {"MAX", 5}});
  t.Field("m_SelCursolPrefab", &ItemManager::m_SelCursolPrefab);
  t.Field("m_ItemList", &ItemManager::m_ItemList);
  t.Field("m_PieceGetEffect", &ItemManager::m_PieceGetEffect);
  t.Field("m_ItemWindow", &ItemManager::m_ItemWindow);
  t.Field("m_ArrowNext", &ItemManager::m_ArrowNext);
  t.Field("m_ArrowBack", &ItemManager::m_ArrowBack);
  t.Field("m_ScrollObject", &ItemManager::m_ScrollObject);
  t.Field("m_ScrollIconObject", &ItemManager::m_ScrollIconObject);
  t.Field("m_ScrollCurve", &ItemManager::m_ScrollCurve);
  t.Field("m_PressPrefab", &ItemManager::m_PressPrefab);
  t.Field("m_FullSe", &ItemManager::m_FullSe);
  t.Field("m_ItemHitSize", &ItemManager::m_ItemHitSize);
  t.Field("m_ScrollWidth", &ItemManager::m_ScrollWidth);
  t.Field("m_ScrollIconWidth", &ItemManager::m_ScrollIconWidth);
  t.Field("m_MoveTime", &ItemManager::m_MoveTime);
  t.Field("m_ScrollStart", &ItemManager::m_ScrollStart);
  t.Field("m_ScrollIconStart", &ItemManager::m_ScrollIconStart);
  t.Op("CloseDetailWIndow", &ItemManager::CloseDetailWIndow);
  t.Op("ChangePage", &ItemManager::ChangePage);
  t.Op("DelCursol", &ItemManager::DelCursol);
  t.Op("SetPieceMax", &ItemManager::SetPieceMax);
  t.Op("SetPieceNumMax", &ItemManager::SetPieceNumMax);
});

namespace {

constexpr std::string_view kAnchorName = "prf_if_bg_icon_no_";
constexpr float kItemOffsetY = -0.04f;  // an item sits this far below its anchor
constexpr float kSelectRaise = 0.1f;    // the selected item's anchor rises this far

// Depth-first, parent before children, active objects only.
void CollectAnchors(engine::GameObject& object, std::vector<engine::Ref<engine::GameObject>>& out) {
  // An inactive object hides its whole subtree from the search, and the order found becomes the
  // slot order, so hiding or reordering anchors in the scene renumbers the slots.
  if (!object.active_self()) return;
  if (object.name().find(kAnchorName) != std::string::npos) out.emplace_back(&object);
  for (engine::GameObject* child : object.children()) CollectAnchors(*child, out);
}

void MoveWorldY(engine::GameObject& object, float dy) {
  engine::Vec3 p = object.position();
  p.y += dy;
  object.SetPosition(p);
}

}  // namespace

void ItemManager::OnFirstFrame() {
  m_PosList.clear();
  CollectAnchors(game_object(), m_PosList);
  m_CatPieceManager = game_object().GetComponentInChildren<CatPieceManager>();

  if (engine::GameObject* common = FindCommonObject(engine())) {
    m_InputGame = common->GetComponent<InputGame>();
    AttachInput();
  }

  SetPage();
  SetScroll(eSCROLL_TYPE_LIST::DIRECT_L);
  // Measured after DIRECT_L has put both strips at their start, so the offset describes aligned
  // strips. With the default starts and parents that neither shift nor scale, it is 3.9 − 1.75 =
  // 2.15.
  if (m_ScrollObject && m_ScrollIconObject) {
    m_DisXScrollBG = m_ScrollObject->position().x - m_ScrollIconObject->position().x;
  }
}

void ItemManager::AttachInput() {
  InputGame* input = m_InputGame.get();
  if (!input) return;
  // The callbacks hold a Ref instead of `this`, so one that fires after the bar is destroyed does
  // nothing.
  engine::Ref<ItemManager> self(this);
  input->m_OnDownCallback = [self] { if (self) self->OnInputDown(); };
  input->m_OnDragCallback = [self] { if (self) self->OnInputDrag(); };
  input->m_OnUpCallback = [self] { if (self) self->OnInputUp(); };
}

// A bar hidden for a while and shown again swipes again (before its first frame there is
// nothing to attach yet).
void ItemManager::OnEnable() { AttachInput(); }

void ItemManager::OnDisable() {
  engine::GameObject* common = FindCommonObject(engine());
  InputGame* input = common ? common->GetComponent<InputGame>() : nullptr;
  if (!input) return;
  // The callbacks are cleared without asking which bar set them, so a bar that replaces this one
  // must attach after this has run.
  input->m_OnDownCallback = nullptr;
  input->m_OnDragCallback = nullptr;
  input->m_OnUpCallback = nullptr;
}

engine::GameObject* ItemManager::AnchorOf(const ItemData* data) const {
  // Without this check a null `data` would match the first anchor that holds no item, and
  // DelCursol would lower that anchor with nothing selected.
  if (!data) return nullptr;
  for (auto& anchor : m_PosList) {
    if (anchor && anchor->GetComponentInChildren<ItemData>() == data) return anchor.get();
  }
  return nullptr;
}

void ItemManager::AddItem(ItemData* data, bool isDirect) {
  if (!data) return;
  if (ItemData::IsCatPiece(data->m_Type)) {
    if (!m_PieceGetEffect) return;
    engine::GameObject* effect = engine().scenes().Instantiate(*m_PieceGetEffect);
    if (auto* piece = effect->GetComponent<PieceGetEvent>()) {
      piece->m_CatPieceManager = m_CatPieceManager;
      // The number counts from zero: CAT_PIECE3 is 52, so the effect gets 52 − 50 = 2.
      piece->m_No = ItemData::CatPieceNo(data->m_Type);
    }
    return;
  }

  const int index = GetBlankItemDataIndex();
  // The slot also needs an anchor: with eight anchors in the scene, index 8 is refused although
  // ITEM_MAX is 10.
  if (index >= 0 && index < static_cast<int>(m_PosList.size()) && m_PosList[index]) {
    engine::GameObject* copy = engine().scenes().Instantiate(data->game_object(), m_PosList[index].get());
    // An item template kept hidden in the scene still shows once it is in the bar.
    copy->SetActive(true);
    engine::Vec3 local = copy->local_position();
    local.y += kItemOffsetY;
    copy->set_local_position(local);

    ItemData* item = copy->GetComponent<ItemData>();
    m_ItemArray[index] = item;
    item->m_ItemManager = this;
    engine::Ref<ItemManager> self(this);
    item->m_PressEvent.AddListener([self](bool isPress) {
      if (self) self->PressItemEvent(isPress);
    });
    // Must follow the parenting above, since the size is worked out from the scale the copy
    // inherits from its anchor.
    FitHitArea(*copy);
    // The bar's window is a mask: items scrolled out of it are clipped.
    for (auto* picture : copy->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
      picture->mask_interaction = engine::MaskInteraction::VisibleInsideMask;
    }
    if (!isDirect && m_ItemWindow) m_ItemWindow->ShowDetailData(item, true);
  }

  SortPos();
  // From the sixth item on, the newest lies past the first page, so the bar scrolls to its end to
  // show it.
  if (GetItemDataNum() > PAGE_ITEM_MAX) ChangePage(1);
}

void ItemManager::FitHitArea(engine::GameObject& item) const {
  auto* hit = item.GetComponent<engine::BoxCollider2D>();
  const engine::Vec3 scale = item.lossy_scale();
  if (!hit || m_ItemHitSize.x <= 0 || m_ItemHitSize.y <= 0 || scale.x == 0 || scale.y == 0) return;
  // A collider's size is in local units, so the wanted world size is divided by the scale: 1.0 at
  // scale 0.5 gives 2.0. The absolute value keeps the size positive on a mirrored item.
  hit->size = {m_ItemHitSize.x / std::abs(scale.x), m_ItemHitSize.y / std::abs(scale.y)};
}

bool ItemManager::HasRoomFor(const ItemData& data, int freed) const {
  // With `freed` above zero neither slots nor anchors are looked at, so the caller must really
  // empty a slot before it calls AddItem.
  if (ItemData::IsCatPiece(data.m_Type) || freed > 0) return true;
  const int index = GetBlankItemDataIndex();
  return index >= 0 && index < static_cast<int>(m_PosList.size()) && m_PosList[index];
}

void ItemManager::PlayFullSe() const {
  if (!m_FullSe) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(m_FullSe, 0.0f);
}

void ItemManager::UseItem(ItemData* data) {
  if (!data || data != m_SelectItem.get()) return;
  // Tested before the subtraction, so that a count of 0 can drop to −1 below and still remove the
  // item. A count of 3 goes to 2, then 1, and the third use removes the item.
  if (data->m_UseCount < 0) return;
  data->m_UseCount -= 1;
  if (data->m_UseCount > 0) return;

  for (auto& slot : m_ItemArray) {
    if (slot && slot->m_Type == data->m_Type) slot.Reset();
  }
  // Must come before the item is destroyed and the slots are sorted: DelCursol finds the raised
  // anchor through the item under it, and would otherwise leave that anchor raised.
  DelCursol();
  engine().scenes().Destroy(&data->game_object());
  SortPos();

  // Going from seven items to six, the bar scrolls to its new, nearer end. From six to five it
  // returns to the start, as everything fits again. With fewer it is already there, so nothing
  // scrolls.
  const int count = GetItemDataNum();
  if (count > PAGE_ITEM_MAX) {
    ChangePage(1);
  } else if (count == PAGE_ITEM_MAX) {
    ChangePage(-1);
  }
}

void ItemManager::SelectItem(ItemData* data) {
  if (!m_SelCursolPrefab) return;
  if (data == m_SelectItem.get()) {
    DelCursol();
    return;
  }
  if (!m_SelCursol) m_SelCursol = engine().scenes().Instantiate(*m_SelCursolPrefab);

  if (engine::GameObject* anchor = AnchorOf(data)) {
    // Raised before the cursor is placed, so the item's y read below already includes the raise.
    MoveWorldY(*anchor, kSelectRaise);
    engine::GameObject* cursor = m_SelCursol.get();
    // The cursor becomes a sibling of the anchor, so it moves with the strip but is not shifted
    // when an anchor rises or falls.
    cursor->SetParent(anchor->parent(), false);
    engine::Vec3 p = cursor->position();
    p.x = anchor->position().x;
    p.y = data->game_object().position().y;
    cursor->SetPosition(p);
  }
  // Has to run while m_SelectItem still names the old item; afterwards its anchor could not be
  // found and would stay 0.1 too high.
  if (engine::GameObject* previous = AnchorOf(m_SelectItem.get())) MoveWorldY(*previous, -kSelectRaise);
  m_SelectItem = data;
}

// A second call in a row moves nothing, because the first one empties m_SelectItem and so no
// anchor is found.
void ItemManager::DelCursol() {
  if (m_SelCursol) engine().scenes().Destroy(m_SelCursol.get());
  if (engine::GameObject* anchor = AnchorOf(m_SelectItem.get())) MoveWorldY(*anchor, -kSelectRaise);
  m_SelectItem.Reset();
  m_SelCursol.Reset();
}

int ItemManager::GetBlankItemDataIndex() const {
  for (int i = 0; i < ITEM_MAX; ++i) {
    if (!m_ItemArray[i]) return i;
  }
  return -1;
}

int ItemManager::GetItemDataNum() const {
  return static_cast<int>(std::count_if(m_ItemArray.begin(), m_ItemArray.end(), [](auto& slot) { return bool(slot); }));
}

void ItemManager::SortPos() {
  // Only the first gap closes: items leave the bar one at a time.
  std::vector<engine::Ref<ItemData>> list(m_ItemArray.begin(), m_ItemArray.end());
  auto gap = std::find_if(list.begin(), list.end(), [](auto& slot) { return !slot; });
  // Slots A, B, empty, D become A, B, D. The list is then one short, and the loop below fills the
  // last slot with an empty reference.
  if (gap != list.end()) list.erase(gap);
  for (int i = 0; i < ITEM_MAX; ++i) {
    m_ItemArray[i] = i < static_cast<int>(list.size()) ? list[i] : engine::Ref<ItemData>();
  }

  // Each item goes under the anchor of its slot, keeping its offset below the anchor.
  for (int i = 0; i < ITEM_MAX && i < static_cast<int>(m_PosList.size()); ++i) {
    ItemData* item = m_ItemArray[i].get();
    engine::GameObject* anchor = m_PosList[i].get();
    if (!item || !anchor || item->game_object().parent() == anchor) continue;
    item->game_object().SetParent(anchor, false);
  }
}

void ItemManager::SetPage() {
  const bool end = m_PageNo > 0;
  if (m_ArrowBack) m_ArrowBack->SetActive(end);
  if (m_ArrowNext) m_ArrowNext->SetActive(!end && GetItemDataNum() > PAGE_ITEM_MAX);
}

// The page is held to 0 or 1, yet a scroll is requested even if it stays the same: on page 1,
// ChangePage(1) moves the bar to the end that fits the present number of items. The strips
// themselves move later, in UpdateScroll.
void ItemManager::ChangePage(int moveNum) {
  m_PageNo += moveNum;
  if (m_PageNo <= 0) {
    m_PageNo = 0;
    SetScroll(eSCROLL_TYPE_LIST::LEFT);
  } else {
    m_PageNo = 1;
    SetScroll(eSCROLL_TYPE_LIST::RIGHT);
  }
  SetPage();
  if (m_ItemWindow) m_ItemWindow->Close();
}

int ItemManager::GetCatNum() const { return m_CatPieceManager ? m_CatPieceManager->m_NowNum : 0; }

bool ItemManager::IsGetAllCatPiece() const { return m_CatPieceManager && m_CatPieceManager->IsGetAllPiece(); }

bool ItemManager::IsGetLast1CatPiece() const { return m_CatPieceManager && m_CatPieceManager->IsGetLast1Piece(); }

void ItemManager::SetPieceMax(int num) {
  if (m_CatPieceManager) m_CatPieceManager->SetMax(num);
}

void ItemManager::SetPieceNumMax() {
  if (m_CatPieceManager) m_CatPieceManager->SetNumMax();
}

void ItemManager::ShowSelectItemDetail() {
  ItemData* selected = m_SelectItem.get();
  if (!m_ItemWindow || !selected || !selected->m_DetailObj) return;
  m_ItemWindow->ShowDetailData(selected, false);
  // Ends a swipe begun by the same touch, so the bar stops following the finger behind the window.
  // The strips then snap to a whole slot.
  m_IsDrag = false;
  AdjustIconPos();
}

void ItemManager::CloseDetailWIndow() {
  if (m_ItemWindow) m_ItemWindow->Close();
}

bool ItemManager::IsDetailWindow(const ItemData* data) const {
  // A selection is required too, so after DelCursol the answer is false even if the window still
  // shows `data`.
  return m_SelectItem && m_ItemWindow && m_ItemWindow->IsSameItem(data);
}

// Repeated calls are harmless: a second true keeps the existing icon, and false without an icon
// destroys nothing, as happens on releases that followed no hold.
void ItemManager::PressItemEvent(bool isPress) {
  if (isPress) {
    if (!m_PressIcon && m_PressPrefab) m_PressIcon = engine().scenes().Instantiate(*m_PressPrefab);
    return;
  }
  if (m_PressIcon) engine().scenes().Destroy(m_PressIcon.get());
  m_PressIcon.Reset();
}
