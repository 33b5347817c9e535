/*
 * Advances a one-way sequence of guides by polling the item manager. OnFirstFrame decides whether
 * this is a tutorial play and looks up m_ItemManager only then, so that reference doubles as the
 * on switch for OnUpdate. Each update tests the condition of the current step, and ReplaceGuide
 * swaps the guides and records the next step. Saving the end is separate: SaveTutorialEnd passes
 * the call on to the common object and does not touch the step.
 */
#include "game/screens/tutorial_main.h"

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/inventory/item_window.h"
#include "game/room/object_lists.h"
#include "game/screens/screen_flow.h"

WL_REGISTER_COMPONENT(TutorialMain, [](auto& t) {
  t.Field("m_Gate", &TutorialMain::m_Gate);
  t.Field("m_Tutorial01Visible", &TutorialMain::m_Tutorial01Visible);
  t.Field("m_Tutorial02Visible", &TutorialMain::m_Tutorial02Visible);
  t.Field("m_Tutorial03Visible", &TutorialMain::m_Tutorial03Visible);
  t.Field("m_Tutorial04Visible", &TutorialMain::m_Tutorial04Visible);
  t.Op("SaveTutorialEnd", &TutorialMain::SaveTutorialEnd);
});

namespace {

constexpr ItemData::eTYPE_LIST kGuideItem = ItemData::eTYPE_LIST::TUTORIAL_KEY;

}  // namespace

void TutorialMain::SaveTutorialEnd() {
  // The stage may call this from an animation event before our first frame.
  if (!m_CommonData) m_CommonData = FindCommonData(engine());
  if (!m_CommonData) {
    engine().log().Warning(Describe() + ": no common object, so the end of the tutorial is not saved");
    return;
  }
  m_CommonData->SaveTutorialEnd();
}

void TutorialMain::OnFirstFrame() {
  m_CommonData = FindCommonData(engine());
  // The stage controller's rule for its tutorial layer, so gate and layer always agree.
  const bool tutorial_play = m_CommonData && m_CommonData->is_tutorial() && !m_CommonData->is_tutorial_end();
  // Without common data tutorial_play is false, so the gate is shown.
  SetActiveIfAny(m_Gate, !tutorial_play);
  // Outside the tutorial play the guides stay as the scene has them.
  if (tutorial_play) m_ItemManager = engine().scenes().FindObjectOfType<ItemManager>();
}

void TutorialMain::OnUpdate() {
  // The helpers below dereference m_ItemManager unchecked, so this test must come before any of
  // them runs.
  if (!m_ItemManager) return;
  switch (m_eStep) {
    case eSTEP_LIST::NO01:
      // The window must be showing while the key is in a slot; another item's popup before that
      // leaves the step as it is.
      if (Key() && IsItemWindowShown()) m_eStep = eSTEP_LIST::NO02;
      break;
    case eSTEP_LIST::NO02:
      // The first guide waits until the key's pick-up popup has closed.
      if (!IsItemWindowShown()) SetActiveIfAny(m_Tutorial01Visible, true);
      // A key selected while the popup is still up goes straight to the second guide.
      if (IsKeySelected()) ReplaceGuide(m_Tutorial01Visible, m_Tutorial02Visible, eSTEP_LIST::NO03);
      break;
    case eSTEP_LIST::NO03:
      if (IsKeyInWindow()) ReplaceGuide(m_Tutorial02Visible, m_Tutorial03Visible, eSTEP_LIST::NO04);
      break;
    case eSTEP_LIST::NO04:
      // Also true if the key has left the slots, since IsKeyInWindow is false without a key.
      if (!IsKeyInWindow()) ReplaceGuide(m_Tutorial03Visible, m_Tutorial04Visible, eSTEP_LIST::NO05);
      break;
    case eSTEP_LIST::NO05:
      break;
  }
}

bool TutorialMain::IsItemWindowShown() const {
  const ItemWindow* window = m_ItemManager->m_ItemWindow.get();
  return window && window->game_object().active_in_hierarchy();
}

ItemData* TutorialMain::Key() const {
  for (const engine::Ref<ItemData>& slot : m_ItemManager->m_ItemArray) {
    if (slot && slot->m_Type == kGuideItem) return slot.get();
  }
  return nullptr;
}

bool TutorialMain::IsKeySelected() const {
  const ItemData* selected = m_ItemManager->m_SelectItem.get();
  return selected && selected->m_Type == kGuideItem;
}

bool TutorialMain::IsKeyInWindow() const {
  ItemData* key = Key();
  return key && m_ItemManager->IsDetailWindow(key);
}

void TutorialMain::ReplaceGuide(const engine::Ref<engine::GameObject>& previous,
                                const engine::Ref<engine::GameObject>& next, eSTEP_LIST step) {
  SetActiveIfAny(next, true);
  SetActiveIfAny(previous, false);
  m_eStep = step;
}
