/*
 * Renders each text again to measure it, with the same PictureStyle that the PNG files are drawn
 * with, so the sizes recorded match those pictures. The lines are gathered in memory and written
 * in one call at the end.
 */
#include "tools/textpics/fit_manifest.h"

#include "engine/prefs/atomic_file.h"

namespace tools {

namespace {

// Any character from the CJK blocks (U+2E80 and up, outside Hangul): three-byte UTF-8
// sequences from E2 BA 80.
bool HasChineseCharacters(const std::string& utf8) {
  // Written as i + 2 because size() - 2 would wrap around for a text shorter than two bytes.
  for (size_t i = 0; i + 2 < utf8.size(); ++i) {
    unsigned char a = static_cast<unsigned char>(utf8[i]);
    unsigned char b = static_cast<unsigned char>(utf8[i + 1]);
    // Later bytes of a UTF-8 sequence lie in 80 to BF, so only a first byte can match. Hangul
    // syllables start with EA to ED and stay out.
    bool cjk = (a == 0xE2 && b >= 0xBA) || (a >= 0xE3 && a <= 0xE9);
    if (cjk) return true;
  }
  return false;
}

}  // namespace

bool WriteFitManifest(const std::filesystem::path& file, const std::vector<TextPicture>& pictures,
                      engine::backend::FontRasterizer& fonts, std::string* error) {
  std::string content;
  for (const TextPicture& picture : pictures) {
    for (const Language& language : Languages()) {
      const std::string& text = picture.*language.text;
      engine::TextStyle style = PictureStyle(picture, language);
      engine::Image image = fonts.Render(text, style);
      // The member pointer picks out the zh-Hant row. A shared text such as "OK" is not marked.
      bool same = language.text == &TextPicture::zh_hant && text == picture.zh_hans && HasChineseCharacters(text);
      content += picture.name + "\t" + language.code + "\t" + PicturePath(picture, language).generic_string() + "\t" +
                 std::to_string(image.width) + "\t" + std::to_string(image.height) + "\t" +
                 std::to_string(style.wrap_width) + "\t" + std::to_string(fonts.CountMissingGlyphs(text, style)) +
                 "\t" + (same ? "1" : "0") + "\n";
    }
  }
  return engine::WriteFileAtomically(file, content, error);
}

}  // namespace tools
