#include "game/ui/option_button.h"

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/screens/screen_flow.h"
#include "game/ui/option_scene.h"

WL_REGISTER_COMPONENT(OptionButton, [](auto& t) { t.Op("LoadOption", &OptionButton::LoadOption); });

void OptionButton::OnCreate() { m_CommonData = FindCommonData(engine()); }

void OptionButton::LoadOption() {
  if (IsFading(m_CommonData ? m_CommonData->GetFadeBoard() : nullptr)) return;
  // One menu at a time: two scenes of one name could not be told apart when one closes.
  if (engine().scenes().GetSceneByName(kOptionSceneName)) return;
  engine().scenes().LoadScene(kOptionSceneName, engine::LoadMode::Additive);
}
