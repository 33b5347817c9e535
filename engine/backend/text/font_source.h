#pragma once

#include <optional>
#include <string>

#include "engine/render/text_style.h"

namespace engine::backend {

// Where the glyphs of one face come from: a font file and the face inside it (Noto Sans
// CJK ships all four faces in one collection file).
struct FontSource {
  std::string file;
  int index = 0;
  bool synthetic_bold = false;  // no bold face was found: the regular one is emboldened
  std::string note;             // why this is not the face asked for, when it is not
};

// "Noto Sans CJK JP", "Noto Sans CJK SC", ...
const char* FontFamily(FontFace face);

// fontconfig's best match for the face's family. When that family is not installed, the
// closest font fontconfig has and a note saying so; nullopt and *error when it has none.
std::optional<FontSource> FindSystemFont(FontFace face, bool bold, std::string* error);

// The face's family inside a font file the player chose; its first face when the file
// does not hold that family. nullopt and *error when the file is not a readable font.
std::optional<FontSource> FindFaceInFile(const std::string& file, FontFace face, bool bold, std::string* error);

}  // namespace engine::backend
