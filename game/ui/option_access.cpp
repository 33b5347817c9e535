/*
 * Runs the settings page: it swaps places with the main page, flips two stored settings and asks
 * for the tap target rings. The common data is the one store for both settings. A click changes
 * and saves the value there, then ShowSwitches redraws from it, so the switches follow the stored
 * state. The common data is looked up on the first frame; without it the two switch clicks do
 * nothing.
 */
#include "game/ui/option_access.h"

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/screens/screen_flow.h"
#include "game/ui/hotspot_reveal.h"

WL_REGISTER_COMPONENT(OptionAccess, [](auto& t) {
  t.Field("m_OptionMain", &OptionAccess::m_OptionMain);
  t.Field("m_MainPage", &OptionAccess::m_MainPage);
  t.Field("m_AccessPage", &OptionAccess::m_AccessPage);
  t.Field("m_SwitchLargeText", &OptionAccess::m_SwitchLargeText);
  t.Field("m_SwitchReduceMotion", &OptionAccess::m_SwitchReduceMotion);
  t.Op("OpenPage", &OptionAccess::OpenPage);
  t.Op("ClosePage", &OptionAccess::ClosePage);
  t.Op("ClickButtonReveal", &OptionAccess::ClickButtonReveal);
  t.Op("ClickSwitchLargeText", &OptionAccess::ClickSwitchLargeText);
  t.Op("ClickSwitchReduceMotion", &OptionAccess::ClickSwitchReduceMotion);
});

namespace {

// The two children are set to opposite states, so one press flips both; a child that is not there
// is skipped.
void ShowSwitch(const engine::Ref<engine::GameObject>& on_off, bool on) {
  if (!on_off) return;
  if (engine::GameObject* shown = on_off->FindChild("On")) shown->SetActive(on);
  if (engine::GameObject* shown = on_off->FindChild("Off")) shown->SetActive(!on);
}

void ShowPage(const engine::Ref<engine::GameObject>& page, bool shown) {
  if (page) page->SetActive(shown);
}

}  // namespace

void OptionAccess::OnFirstFrame() {
  m_CommonData = FindCommonData(engine());
  ShowSwitches();
}

void OptionAccess::ShowSwitches() {
  // Without common data both switches show their "Off" child.
  ShowSwitch(m_SwitchLargeText, m_CommonData && m_CommonData->is_large_text());
  ShowSwitch(m_SwitchReduceMotion, m_CommonData && m_CommonData->is_reduce_motion());
}

void OptionAccess::OpenPage() {
  ShowPage(m_MainPage, false);
  ShowPage(m_AccessPage, true);
}

void OptionAccess::ClosePage() {
  ShowPage(m_AccessPage, false);
  ShowPage(m_MainPage, true);
}

void OptionAccess::ClickButtonReveal() {
  // The rings mark the view under the menu, so the menu goes first.
  if (auto* reveal = engine().scenes().FindObjectOfType<HotspotReveal>()) reveal->Request();
  // The order of these two calls is harmless: Request only sets a flag, which HotspotReveal serves
  // once the options scene is gone, however long the unloading takes.
  if (m_OptionMain) m_OptionMain->CloseOption();
}

void OptionAccess::ClickSwitchLargeText() {
  if (!m_CommonData) return;
  m_CommonData->set_large_text(!m_CommonData->is_large_text());
  // Saved at once, so the setting does not depend on how the menu is left.
  m_CommonData->Save();
  ShowSwitches();
}

void OptionAccess::ClickSwitchReduceMotion() {
  if (!m_CommonData) return;
  m_CommonData->set_reduce_motion(!m_CommonData->is_reduce_motion());
  m_CommonData->Save();
  ShowSwitches();
}
