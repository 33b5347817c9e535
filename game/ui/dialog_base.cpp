/*
 * Holds what the picture dialogs share: showing a message, preparing the answer buttons and
 * reporting the answer. An owner installs m_ClickEvent and calls Show; the derived dialog records
 * its result and then runs CallClickEvent. Derived classes call LocalizeButton for each of their
 * buttons on their first frame.
 */
#include "game/ui/dialog_base.h"

#include <memory>

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "engine/render/sprite.h"
#include "game/core/commondata.h"

WL_REGISTER_ABSTRACT_COMPONENT(DialogBase, [](auto& t) {
  t.Field("m_Image", &DialogBase::m_Image);
  t.Op("Show", &DialogBase::Show);
  t.Op("Hidden", &DialogBase::Hidden);
});

void DialogBase::Show(const std::string& texFileName) {
  std::string error;
  std::shared_ptr<engine::Sprite> picture = engine().resources().Load<engine::Sprite>(texFileName, &error);
  // A missing picture is not fatal: the image gets a null sprite and the dialog still appears, so
  // its owner can still get an answer.
  if (!picture) engine().log().Warning(Describe() + ": message picture missing: " + error);
  if (m_Image) m_Image->set_sprite(std::move(picture));
  game_object().SetActive(true);
}

void DialogBase::Hidden() {}

void DialogBase::CallClickEvent() const {
  if (m_ClickEvent) m_ClickEvent();
}

void DialogBase::LocalizeButton(CommonData* common, const engine::Ref<engine::GameObject>& object,
                                engine::Ref<engine::UiImage>& image, engine::Ref<engine::Button>& button) const {
  // Some buttons are optional, so an unset object is passed over without a warning.
  if (!object) return;
  image.Reset(object->GetComponentInChildren<engine::UiImage>(true));
  button.Reset(object->GetComponentInChildren<engine::Button>(true));
  if (!image || !button) {
    engine().log().Warning(Describe() + ": '" + object->Path() + "' has no button picture to localize");
    return;
  }
  if (common) common->ChangeButtonTex("Textures/icon/", object.get());
}
