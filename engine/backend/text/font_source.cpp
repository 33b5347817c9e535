/*
 * Names the font family that lookups search for, falling back to the Japanese one for a value
 * outside the enum.
 */
#include "engine/backend/text/font_source.h"

namespace engine::backend {

const char* FontFamily(FontFace face) {
  switch (face) {
    case FontFace::Japanese: return "Noto Sans CJK JP";
    case FontFace::SimplifiedChinese: return "Noto Sans CJK SC";
    case FontFace::TraditionalChinese: return "Noto Sans CJK TC";
    case FontFace::Korean: return "Noto Sans CJK KR";
  }
  return "Noto Sans CJK JP";
}

}  // namespace engine::backend
