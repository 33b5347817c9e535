#pragma once

#include "engine/core/component.h"

// The back key (Escape, a phone's Back): on the common object, it does what backing out
// means at the moment. The topmost thing open closes: the options menu's dialog, the
// options menu, another dialog, the item detail window; with nothing open it opens the
// options menu, except on the home screen's title, where it does nothing.
class BackKey : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  // The back action, as the key does it.
  void Back();

 protected:
  void OnUpdate() override;
};
