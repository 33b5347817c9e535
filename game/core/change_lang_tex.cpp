/*
 * Before the first frame, looks up a picture with the current one's name in the language folder
 * and shows it, doing nothing for Japanese.
 */
#include "game/core/change_lang_tex.h"

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/core/commondata.h"
#include "game/core/localized_picture.h"

WL_REGISTER_COMPONENT(ChangeLangTex, [](auto& t) { t.Field("m_TexPath", &ChangeLangTex::m_TexPath); });

void ChangeLangTex::OnFirstFrame() {
  CommonData* data = FindCommonData(engine());
  if (!data || data->lang() == CommonData::eLANG_LIST::JAPANESE) return;
  const LocalizedPicture picture = LocalizedPicture::Find(game_object());
  if (!picture || !picture.sprite()) return;
  // The store reads the backslash as a folder separator.
  const std::string path = data->GetLanguageFolderName() + m_TexPath + "\\" + picture.sprite()->name;
  std::string error;
  // The error text is dropped on purpose: a picture without a translation is normal here and stays
  // as it is.
  if (auto sprite = engine().resources().Load<engine::Sprite>(path, &error)) picture.set_sprite(std::move(sprite));
}
