#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/data/data_error.h"
#include "engine/data/type_builder.h"
#include "engine/render/text_style.h"
#include "tools/support/ranged.h"

namespace tools {

// Which folder of a language a picture goes to: plain pictures or button icons.
enum class PictureFolder { Textures, Icons };

// One picture of the text table, with its text in every language and how it is drawn.
struct TextPicture {
  std::string name;
  std::string ja, en, zh_hans, zh_hant, ko;
  Ranged<8, 512> size{48};  // pixels
  engine::Color color{75 / 255.0f, 54 / 255.0f, 33 / 255.0f, 1};  // dark brown
  PictureFolder folder = PictureFolder::Textures;
  Ranged<0, 4096> width{0};  // wrap at this many pixels; 0: one line per '\n'
  // Fitting: a text wider than `width` (or taller than `height`) is drawn smaller, down to
  // min_size, before it is wrapped. 0: never smaller than `size`; any height.
  Ranged<0, 512> min_size{0};
  Ranged<0, 4096> height{0};
  bool bold = false;
  engine::TextAlign align = engine::TextAlign::Center;

  static const engine::RecordType& StaticRecord();
};

// A language the game ships: its code in the table, its folder under Language/, the face
// its text is drawn in and where its text sits in a picture.
struct Language {
  const char* code;
  const char* folder;
  engine::FontFace face;
  std::string TextPicture::*text;
};

const std::vector<Language>& Languages();

// The pictures of a text table file, in file order. Every problem (a missing language, an
// unknown key, a bad value or name) goes to `errors` with file, line, column and field;
// the pictures are only meant to be drawn when there is none.
std::vector<TextPicture> ReadTextTable(const std::string& file, engine::DataErrors& errors);

// "Language/ja/Textures/icon/btn_ok.png": where a picture goes below the generated assets.
std::filesystem::path PicturePath(const TextPicture& picture, const Language& language);

engine::TextStyle PictureStyle(const TextPicture& picture, const Language& language);

}  // namespace tools
