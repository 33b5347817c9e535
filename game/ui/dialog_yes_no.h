#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/ui/dialog_base.h"

// A message picture with a Yes button and an optional No button; without the No button
// it is a one-button acknowledgement. Answering hides the dialog before the owner is
// called back, so the owner may show it again from the callback.
class DialogYesNo : public DialogBase {
 public:
  static const engine::ComponentType& StaticType();

  enum class eRESULT_LIST { NONE = 0, NO = 1, YES = 2 };

  // Bound to the buttons by the scene.
  void ClickYes();
  void ClickNo();
  // No; an acknowledgement is acknowledged.
  void Cancel() override;

  eRESULT_LIST m_eResult = eRESULT_LIST::NONE;  // the last answer
  engine::Ref<engine::GameObject> m_YesObject;
  engine::Ref<engine::GameObject> m_NoObject;  // none for an acknowledgement

 protected:
  void OnFirstFrame() override;

 private:
  void Answer(eRESULT_LIST result);

  engine::Ref<engine::UiImage> m_ImageYes;
  engine::Ref<engine::UiImage> m_ImageNo;
  engine::Ref<engine::Button> m_ButtonYes;
  engine::Ref<engine::Button> m_ButtonNo;
};
