/*
 * Turns a back event into a single action by testing what is open in a fixed order and returning
 * at the first match. The options menu is tested first, so a dialog that ShownDialog finds later
 * cannot be the menu's own. Opening the menu is the last resort, reached when nothing else has
 * claimed the press.
 */
#include "game/ui/back_key.h"

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/inventory/item_window.h"
#include "game/screens/main_home.h"
#include "game/ui/dialog_base.h"
#include "game/ui/option_button.h"
#include "game/ui/option_main.h"

WL_REGISTER_COMPONENT(BackKey, [](auto& t) { t.Op("Back", &BackKey::Back); });

namespace {

// The first dialog on screen outside the options menu.
DialogBase* ShownDialog(engine::Engine& engine) {
  for (engine::GameObject* object : engine.scenes().AllObjects()) {
    if (!object->active_in_hierarchy()) continue;
    if (auto* dialog = object->GetComponent<DialogBase>()) return dialog;
  }
  return nullptr;
}

}  // namespace

void BackKey::OnUpdate() {
  if (engine().input().HasAppEvent(engine::AppEvent::Back)) Back();
}

void BackKey::Back() {
  auto& scenes = engine().scenes();
  if (auto* menu = scenes.FindObjectOfType<OptionMain>()) {
    if (menu->m_Dialog && menu->m_Dialog->game_object().active_in_hierarchy()) {
      menu->m_Dialog->Cancel();
    } else {
      // CloseOption ignores the call once the menu has begun to lead home, so the key cannot cut
      // that fade short.
      menu->CloseOption();
    }
    return;
  }
  if (DialogBase* dialog = ShownDialog(engine())) {
    dialog->Cancel();
    return;
  }
  // The window closes as a tap on its mask closes it (it waits for the pick-up picture).
  if (auto* window = scenes.FindObjectOfType<ItemWindow>(); window && window->m_ItemObj) {
    window->Close();
    return;
  }
  if (auto* home = scenes.FindObjectOfType<MainHome>(); home && engine::IsActive(home->m_Title)) return;
  // LoadOption itself refuses while a screen fade is running.
  if (auto* button = scenes.FindObjectOfType<OptionButton>()) button->LoadOption();
}
