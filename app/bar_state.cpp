/*
 * Answers questions about the inventory bar and the cat piece counter by searching the loaded
 * scenes anew on each call, with no state kept between calls. The bar queries go through FindBar,
 * so a scene without an ItemManager gives an empty list, a null item or zero pieces instead of an
 * error. The two name functions look up the engine's registered enum names in opposite directions.
 */
#include "app/bar_state.h"

#include "engine/data/field_traits.h"
#include "game/inventory/cat_piece_manager.h"
#include "game/inventory/item_manager.h"

namespace app {

ItemManager* FindBar(engine::Engine& engine) { return engine.scenes().FindObjectOfType<ItemManager>(); }

std::vector<ItemData*> ItemsInBar(engine::Engine& engine) {
  std::vector<ItemData*> items;
  ItemManager* bar = FindBar(engine);
  if (!bar) return items;
  for (auto& slot : bar->m_ItemArray) {
    // Empty slots are skipped, so an index into the result is not a slot number.
    if (slot) items.push_back(slot.get());
  }
  return items;
}

ItemData* ItemInBar(engine::Engine& engine, ItemData::eTYPE_LIST type) {
  for (ItemData* item : ItemsInBar(engine)) {
    if (item->m_Type == type) return item;
  }
  return nullptr;
}

int PiecesCollected(engine::Engine& engine) {
  ItemManager* bar = FindBar(engine);
  return bar ? bar->GetCatNum() : 0;
}

int PiecesInStage(engine::Engine& engine) {
  auto* counter = engine.scenes().FindObjectOfType<CatPieceManager>(true);
  return counter ? counter->m_Max : 0;
}

std::optional<ItemData::eTYPE_LIST> ItemTypeNamed(const std::string& name) {
  if (const auto* names = engine::EnumNames::Find<ItemData::eTYPE_LIST>()) {
    for (auto& [n, value] : *names) {
      if (n == name) return static_cast<ItemData::eTYPE_LIST>(value);
    }
  }
  return std::nullopt;
}

std::string ItemTypeName(ItemData::eTYPE_LIST type) {
  if (const auto* names = engine::EnumNames::Find<ItemData::eTYPE_LIST>()) {
    for (auto& [n, value] : *names) {
      if (value == static_cast<int>(type)) return n;
    }
  }
  // A value without a registered name still gets a readable text, its number.
  return std::to_string(static_cast<int>(type));
}

}  // namespace app
