#include "game/inventory/item_ui_arrow.h"

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/inventory/item_manager.h"

WL_REGISTER_COMPONENT(ItemUIArrow, [](auto& t) {
  t.template Enum<ItemUIArrow::eTYPE_LIST>({{"BACK", 0}, {"NEXT", 1}, {"MAX", 2}});
  t.Field("m_eType", &ItemUIArrow::m_eType);
});

void ItemUIArrow::OnFirstFrame() { m_ItemManager = engine().scenes().FindObjectOfType<ItemManager>(); }

void ItemUIArrow::OnTap(const engine::PointerHit&) {
  // An arrow shown in the frame before the tap has not had its first frame yet.
  if (!m_ItemManager) OnFirstFrame();
  ItemManager* manager = m_ItemManager.get();
  if (!manager) return;
  switch (m_eType) {
    case eTYPE_LIST::NEXT:
      manager->ChangePage(1);
      break;
    case eTYPE_LIST::BACK:
      manager->ChangePage(-1);
      break;
    case eTYPE_LIST::MAX:
      break;
  }
}
