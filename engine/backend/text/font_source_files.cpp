// Fonts where there is no fontconfig (the web build): a fixed table of one file per face,
// in the game's data folder, and the faces inside a chosen file read with FreeType.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/backend/base_path.h"
#include "engine/backend/text/font_source.h"

namespace engine::backend {

namespace {

// Only the regular faces ship (the web download stays small); bold is drawn emboldened.
const char* FaceFile(FontFace face) {
  switch (face) {
    case FontFace::Japanese: return "NotoSansCJKjp-Regular.otf";
    case FontFace::SimplifiedChinese: return "NotoSansCJKsc-Regular.otf";
    case FontFace::TraditionalChinese: return "NotoSansCJKtc-Regular.otf";
    case FontFace::Korean: return "NotoSansCJKkr-Regular.otf";
  }
  return "NotoSansCJKjp-Regular.otf";
}

struct FreeTypeLibrary {
  FreeTypeLibrary() {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  ~FreeTypeLibrary() {
    if (library) FT_Done_FreeType(library);
  }
  FT_Library library = nullptr;
};

using Face = std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)>;

Face OpenFace(FT_Library library, const std::string& file, FT_Long index) {
  FT_Face face = nullptr;
  if (!library || FT_New_Face(library, file.c_str(), index, &face) != 0) face = nullptr;
  return Face(face, FT_Done_Face);
}

}  // namespace

std::optional<FontSource> FindSystemFont(FontFace face, bool bold, std::string* error) {
  const std::filesystem::path file = ExecutableFolder() / ".." / "share" / "whiskerlock" / "Fonts" / FaceFile(face);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    if (error) *error = std::string("the font file for ") + FontFamily(face) + " is missing: " + file.string();
    return std::nullopt;
  }
  FontSource source;
  source.file = file.lexically_normal().string();
  source.synthetic_bold = bold;
  return source;
}

std::optional<FontSource> FindFaceInFile(const std::string& file, FontFace face, bool bold, std::string* error) {
  FreeTypeLibrary freetype;
  Face first = OpenFace(freetype.library, file, 0);
  if (!first) {
    if (error) *error = "cannot read the font file " + file;
    return std::nullopt;
  }
  auto is_bold = [](const FT_FaceRec_& f) { return (f.style_flags & FT_STYLE_FLAG_BOLD) != 0; };
  FontSource source;
  source.file = file;
  source.synthetic_bold = bold && !is_bold(*first);
  // A collection holds several families and weights: take the family's face, bold when asked.
  const char* family = FontFamily(face);
  bool found = false;
  for (FT_Long id = 0; id < first->num_faces; ++id) {
    Face candidate = OpenFace(freetype.library, file, id);
    if (!candidate) continue;
    const bool ours = candidate->family_name && std::strcmp(candidate->family_name, family) == 0;
    const bool right_weight = is_bold(*candidate) == bold;
    if (ours && (!found || right_weight)) {
      found = true;
      source.index = static_cast<int>(id);
      source.synthetic_bold = bold && !is_bold(*candidate);
    }
    if (ours && right_weight) break;
  }
  return source;
}

}  // namespace engine::backend
