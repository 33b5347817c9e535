#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"

class CommonData;

// A picture dialog: the whole message, in the player's language, is one picture and the
// answers are picture buttons. It waits inactive until its owner shows it; the owner
// learns the answer through the callback it installs, reading the result in there.
class DialogBase : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  // Loads the message picture at `texFileName`, a complete resource path (the caller puts
  // the language folder in front), and shows the dialog. Shown again, only the picture
  // changes.
  void Show(const std::string& texFileName);
  // Does nothing: a dialog hides itself when it is answered.
  void Hidden();
  // The back key's answer: the one that leaves things as they were.
  virtual void Cancel() = 0;

  // The owner's; the dialog only calls it.
  std::function<void()> m_ClickEvent;
  engine::Ref<engine::UiImage> m_Image;

 protected:
  void CallClickEvent() const;
  // Finds the picture and the button on a button object or below it and, with `common`,
  // swaps in the player's language's pictures for both.
  void LocalizeButton(CommonData* common, const engine::Ref<engine::GameObject>& object,
                      engine::Ref<engine::UiImage>& image, engine::Ref<engine::Button>& button) const;
};
