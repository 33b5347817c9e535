#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/text_style.h"

namespace engine::backend {

// Where a line may end inside `utf8`: entry i is true when a line may end after byte i
// (only ever on the last byte of a character). Unicode's line breaking rules (libunibreak)
// in the face's language, with the Japanese and Chinese line-start and line-end rules on
// top: no line starts with closing punctuation, a prolonged sound mark or a small kana, and
// no line ends with an opening bracket; Korean breaks between words only. A '\n' always
// ends a line; the last byte is true.
std::vector<bool> LineBreakOpportunities(std::string_view utf8, FontFace face);

// Splits `utf8` into lines whose `measure` (pixels) is at most `width`, each line as long
// as it can be, breaking only where LineBreakOpportunities allows; a piece without any
// allowed break that is wider than a line is split between characters. Spaces at the end
// of a line are dropped. `width` 0 or less splits at '\n' only.
std::vector<std::string> WrapLines(std::string_view utf8, int width, FontFace face,
                                   const std::function<int(std::string_view)>& measure);

}  // namespace engine::backend
