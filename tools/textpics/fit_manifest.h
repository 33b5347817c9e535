#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/text/font_rasterizer.h"
#include "tools/textpics/text_table.h"

namespace tools {

// What the game's audit needs to know of each picture drawn: its size against its box and
// the characters its face lacks. One line per picture and language, tab-separated:
//   name  language  file  width  height  wrap_width  missing_glyphs  same_as_zh_hans
// (wrap_width 0: no box; same_as_zh_hans 1: the zh-Hant text is the zh-Hans one and holds
// Chinese characters).
bool WriteFitManifest(const std::filesystem::path& file, const std::vector<TextPicture>& pictures,
                      engine::backend::FontRasterizer& fonts, std::string* error);

}  // namespace tools
