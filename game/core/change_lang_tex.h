#pragma once

#include <string>

#include "engine/core/component.h"

// Swaps the picture of its object for the one of the player's language before its first
// frame. The scenes are made with the Japanese pictures, which stay when the language
// folder has no replacement.
class ChangeLangTex : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  // Folder inside the language folder where the replacement lies.
  std::string m_TexPath;

 protected:
  void OnFirstFrame() override;
};
