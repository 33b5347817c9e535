#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {

// Which glyph forms a text is drawn in: the same characters look different in Japanese,
// simplified Chinese, traditional Chinese and Korean type.
enum class FontFace { Japanese, SimplifiedChinese, TraditionalChinese, Korean };

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  FontFace face = FontFace::Japanese;
  int pixel_size = 36;
  Color color{0, 0, 0, 1};
  TextAlign align = TextAlign::Center;
  int wrap_width = 0;  // pixels; 0 = no wrapping
  bool bold = false;
  // Fitting a box: a text too wide for wrap_width (or too tall for box_height) is first
  // drawn smaller, down to min_pixel_size, then wrapped; it is never cut off.
  int min_pixel_size = 0;  // 0: pixel_size, never smaller
  int box_height = 0;      // pixels; 0 = any height
};

// The face for a language code: "ja", "en", "zh-Hans", "zh-Hant", "ko" (others: Japanese,
// whose Latin letters serve every other language).
FontFace FontFaceForLanguage(const std::string& code);

}  // namespace engine
