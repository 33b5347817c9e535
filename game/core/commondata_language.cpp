/*
 * Chooses the folder and typeface for the player's language and swaps pictures for their localized
 * versions. The device language is mapped to one of five game languages, and set_lang stores it
 * and passes the matching face to the UI. The Change methods build a path from the language
 * folder, the given path and the current picture's own name, then load and set the result.
 */
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "game/core/commondata.h"
#include "game/core/localized_picture.h"

namespace {

// Whatever the store returns, a missing picture included. Every language folder must
// carry the pictures swapped this way, so a gap is worth a line in the log.
std::shared_ptr<engine::Sprite> LoadSprite(engine::Engine& engine, const std::string& path) {
  std::string error;
  auto sprite = engine.resources().Load<engine::Sprite>(path, &error);
  // The null sprite is still returned, and the callers set it in place of the old picture.
  if (!sprite) engine.log().Warning("localized picture missing: " + error);
  return sprite;
}

}  // namespace

CommonData::eLANG_LIST CommonData::LanguageFromDevice(engine::DeviceLanguage language) {
  switch (language) {
    case engine::DeviceLanguage::Japanese:
      return eLANG_LIST::JAPANESE;
    case engine::DeviceLanguage::Chinese:
    case engine::DeviceLanguage::ChineseSimplified:
      // Chinese without a stated script is treated as simplified.
      return eLANG_LIST::CHINA_KAN;
    case engine::DeviceLanguage::ChineseTraditional:
      return eLANG_LIST::CHINA_HAN;
    case engine::DeviceLanguage::Korean:
      return eLANG_LIST::HANGUL;
    case engine::DeviceLanguage::English:
    case engine::DeviceLanguage::Other:
      break;
  }
  return eLANG_LIST::ENGLISH;
}

std::string CommonData::LanguageFolderName(eLANG_LIST lang) {
  switch (lang) {
    case eLANG_LIST::JAPANESE:
      return "Language/ja/";
    case eLANG_LIST::ENGLISH:
      return "Language/en/";
    case eLANG_LIST::CHINA_KAN:
      return "Language/ch_kan/";
    case eLANG_LIST::CHINA_HAN:
      return "Language/ch_han/";
    case eLANG_LIST::HANGUL:
      return "Language/ko/";
  }
  // Reached only by a number cast from outside the enum.
  return "";
}

engine::FontFace CommonData::LanguageFace(eLANG_LIST lang) {
  switch (lang) {
    case eLANG_LIST::CHINA_KAN:
      return engine::FontFace::SimplifiedChinese;
    case eLANG_LIST::CHINA_HAN:
      return engine::FontFace::TraditionalChinese;
    case eLANG_LIST::HANGUL:
      return engine::FontFace::Korean;
    case eLANG_LIST::JAPANESE:
    case eLANG_LIST::ENGLISH:
      break;
  }
  return engine::FontFace::Japanese;
}

void CommonData::set_large_text(bool value) {
  m_IsLargeText = value;
  // The flag is kept even when there is no UI system to scale.
  if (auto* ui = engine().FindSystem<engine::UiSystem>()) ui->set_text_scale(value ? kLargeTextScale : 1);
}

void CommonData::set_lang(eLANG_LIST value) {
  m_eLang = value;
  if (auto* ui = engine().FindSystem<engine::UiSystem>()) ui->set_language_face(LanguageFace(value));
}

void CommonData::ChangeButtonTex(const std::string& path, engine::GameObject* obj) {
  if (!obj) return;
  // No separator is added, so `path` must end with one if it names a folder.
  const std::string prefix = GetLanguageFolderName() + path;
  // Buttons are looked up by texture name.
  if (auto* image = obj->GetComponentInChildren<engine::UiImage>(true); image && image->sprite()) {
    // The name comes from the sprite being replaced, so a replacement needs the same texture name
    // for a later swap to find its file.
    image->set_sprite(LoadSprite(engine(), prefix + image->sprite()->texture_name));
  }
  if (auto* button = obj->GetComponentInChildren<engine::Button>(true); button && button->pressed_sprite()) {
    // Handled apart from the image, as a button may have no pressed picture.
    button->set_pressed_sprite(LoadSprite(engine(), prefix + button->pressed_sprite()->texture_name));
  }
}

void CommonData::ChangeSpriteTex(const std::string& path, engine::GameObject* obj) {
  if (!obj) return;
  const LocalizedPicture picture = LocalizedPicture::Find(*obj);
  if (!picture || !picture.sprite()) return;
  // Uses the sprite's name where buttons use the texture name.
  picture.set_sprite(LoadSprite(engine(), GetLanguageFolderName() + path + picture.sprite()->name));
}
