#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/commondata.h"
#include "game/ui/option_main.h"

// The options menu's second page: the ease-of-play settings. It shows the tap targets of
// the view (closing the menu first), and switches larger text and reduced motion, which
// the save file keeps beside the volumes.
class OptionAccess : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  // Bound to the menu's controls.
  void OpenPage();
  void ClosePage();
  void ClickButtonReveal();
  void ClickSwitchLargeText();
  void ClickSwitchReduceMotion();

  // Scene data.
  engine::Ref<OptionMain> m_OptionMain;
  engine::Ref<engine::GameObject> m_MainPage;
  engine::Ref<engine::GameObject> m_AccessPage;
  // Each switch shows its "On" or its "Off" child.
  engine::Ref<engine::GameObject> m_SwitchLargeText;
  engine::Ref<engine::GameObject> m_SwitchReduceMotion;

 protected:
  void OnFirstFrame() override;

 private:
  void ShowSwitches();

  engine::Ref<CommonData> m_CommonData;
};
