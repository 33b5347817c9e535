#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/ui/dialog_base.h"

// The store-review request: review, back and request buttons. The owner is called back
// first; only back hides the dialog, afterwards, so the player can choose review or
// request and still see it.
class DialogReview : public DialogBase {
 public:
  static const engine::ComponentType& StaticType();

  enum class eRESULT_LIST { NONE = 0, BACK = 1, REVIEW = 2, REQUEST = 3 };

  // Bound to the buttons by the scene.
  void ClickReview();
  void ClickRequest();
  void ClickBack();
  void Cancel() override { ClickBack(); }

  eRESULT_LIST m_eResult = eRESULT_LIST::NONE;  // the last answer
  engine::Ref<engine::GameObject> m_ReviewObject;
  engine::Ref<engine::GameObject> m_BackObject;     // optional
  engine::Ref<engine::GameObject> m_RequestObject;  // optional

 protected:
  void OnFirstFrame() override;

 private:
  void Answer(eRESULT_LIST result);

  engine::Ref<engine::UiImage> m_ImageReview;
  engine::Ref<engine::UiImage> m_ImageBack;
  engine::Ref<engine::UiImage> m_ImageRequest;
  engine::Ref<engine::Button> m_ButtonReview;
  engine::Ref<engine::Button> m_ButtonBack;
  engine::Ref<engine::Button> m_ButtonRequest;
};
