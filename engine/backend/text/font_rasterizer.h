#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/backend/text/font_source.h"
#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/text_style.h"

namespace engine::backend {

// Draws text into pictures: the text labels of the UI and the build's text pictures both
// come from here, so they look the same.
class FontRasterizer {
 public:
  // `font_setting`: a font file the player chose (a command-line setting); empty takes
  // $WL_FONT, and without that fontconfig's Noto Sans CJK JP, SC, TC or KR for each face.
  static std::unique_ptr<FontRasterizer> Create(const std::string& font_setting, Log& log);
  ~FontRasterizer();
  FontRasterizer(const FontRasterizer&) = delete;
  FontRasterizer& operator=(const FontRasterizer&) = delete;

  // Anti-aliased text in style.color, wrapped at style.wrap_width pixels when that is
  // above 0 (and at each '\n') by the CJK-aware line breaker, lines aligned by
  // style.align, fitted to its box as TextStyle says. An empty text gives an empty
  // picture; so does a font that cannot be opened, with one warning in the log.
  Image Render(const std::string& utf8, const TextStyle& style);

  // How many characters of `utf8` (other than line breaks) the style's font has no glyph
  // for: they would show as boxes. −1 without a usable font.
  int CountMissingGlyphs(const std::string& utf8, const TextStyle& style);

  // The size and lines Render draws a text in; pixel_size 0 when there is no font.
  struct Layout {
    int pixel_size = 0;
    std::vector<std::string> lines;
  };
  Layout LayOut(const std::string& utf8, const TextStyle& style);

  // Where the glyphs of a face come from; nullopt when there is no usable font (warned).
  const std::optional<FontSource>& SourceFor(FontFace face, bool bold);

 private:
  struct OpenFont;
  using FontKey = std::tuple<FontFace, int, bool>;  // face, pixel size, bold

  FontRasterizer(std::string font_file, Log& log);
  OpenFont* FontFor(const TextStyle& style);
  struct Lines {
    std::vector<std::string> text;
    int widest = 0;  // pixels
    int height = 0;  // pixels, of all lines
  };
  // The lines of `utf8` at `pixel_size`, wrapped or split at '\n' only; nullopt without a font.
  std::optional<Lines> LinesAt(const std::string& utf8, const TextStyle& style, int pixel_size, bool wrap);
  void WarnOnce(const std::string& message);

  std::string font_file_;
  Log& log_;
  std::map<std::pair<FontFace, bool>, std::optional<FontSource>> sources_;
  std::map<FontKey, std::unique_ptr<OpenFont>> fonts_;  // null: the font could not be opened
  std::set<std::string> warned_;
};

}  // namespace engine::backend
