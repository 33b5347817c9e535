#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/commondata.h"

// The options button of the common object: opens the options menu over the screen.
class OptionButton : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  // Bound to the button. Does nothing while a fade runs or while the menu is open.
  void LoadOption();

 protected:
  void OnCreate() override;

 private:
  engine::Ref<CommonData> m_CommonData;
};
