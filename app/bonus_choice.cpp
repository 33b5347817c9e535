/*
 * Finds the button by its wiring: it goes through the Buttons of the loaded scenes for a click
 * call named StartOmakeStage whose component is this very popup, and returns the first match or
 * null.
 */
#include "app/bonus_choice.h"

#include "engine/ui/button.h"
#include "game/screens/stage_name.h"

namespace app {

engine::GameObject* BonusStageButton(engine::Engine& engine, const StageName& popup) {
  for (engine::Button* button : engine.scenes().FindObjectsOfType<engine::Button>(true)) {
    for (const engine::EventCall& call : button->on_click().calls) {
      if (call.op_name == "StartOmakeStage" && call.component.get() == &popup) return &button->game_object();
    }
  }
  return nullptr;
}

}  // namespace app
