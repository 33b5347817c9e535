/*
 * Picks a font face by exact, case-sensitive comparison of the language code, so "ko" gives Korean
 * but "ko-KR" falls through to Japanese.
 */
#include "engine/render/text_style.h"

namespace engine {

FontFace FontFaceForLanguage(const std::string& code) {
  if (code == "zh-Hans" || code == "zh_CN" || code == "ch_kan") return FontFace::SimplifiedChinese;
  if (code == "zh-Hant" || code == "zh_TW" || code == "zh_HK" || code == "ch_han") {
    return FontFace::TraditionalChinese;
  }
  if (code == "ko") return FontFace::Korean;
  return FontFace::Japanese;
}

}  // namespace engine
