#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

class ItemManager;

// One of the inventory bar's two arrow buttons: a tap moves the bar to its start (BACK)
// or its end (NEXT).
class ItemUIArrow : public engine::Component, public engine::TapReceiver {
 public:
  static const engine::ComponentType& StaticType();

  enum class eTYPE_LIST { BACK = 0, NEXT = 1, MAX = 2 };

  void OnTap(const engine::PointerHit& hit) override;

  eTYPE_LIST m_eType = eTYPE_LIST::BACK;
  engine::Ref<ItemManager> m_ItemManager;

 protected:
  void OnFirstFrame() override;
};
