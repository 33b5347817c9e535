#include "engine/backend/text/line_breaker.h"

#include <linebreak.h>

#include <algorithm>
#include <mutex>

namespace engine::backend {

namespace {

// Characters that never start a line: closing brackets and quotes, full stops and commas,
// marks that belong to the character before them, small kana.
constexpr std::u32string_view kNoLineStart =
    U")]}>»›"
    U"、。，．・：；？！‼⁇⁈⁉ヽヾゝゞ々〻ー゠–〜～…‥"
    U"）］｝〕〉》」』】〙〗〟’”｠"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    U"!?,.:;%";

// Characters that never end a line: opening brackets and quotes.
constexpr std::u32string_view kNoLineEnd = U"([{<«‹（［｛〔〈《「『【〘〖〝‘“｟";

const char* LanguageOf(FontFace face) {
  switch (face) {
    case FontFace::Japanese: return "ja";
    case FontFace::SimplifiedChinese:
    case FontFace::TraditionalChinese: return "zh";
    case FontFace::Korean: return "ko";
  }
  return "ja";
}

// The character starting at byte `at`, and its length in bytes (1 for a broken sequence).
char32_t DecodeAt(std::string_view utf8, size_t at, size_t* length) {
  const auto lead = static_cast<unsigned char>(utf8[at]);
  size_t count = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (lead >= 0x80 && lead < 0xC0) count = 1;
  if (at + count > utf8.size()) count = 1;
  char32_t code = count == 1 ? lead : lead & (0x7F >> count);
  for (size_t i = 1; i < count; ++i) code = (code << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
  *length = count;
  return code;
}

bool IsIn(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

bool IsHangul(char32_t c) {
  return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

// Whether a break allowed by Unicode's rules between `before` and `c` is taken back.
bool KeepsTogether(char32_t before, char32_t c, FontFace face) {
  if (IsIn(kNoLineStart, c) || IsIn(kNoLineEnd, before)) return true;
  // Korean breaks between words, as Korean readers expect, not inside them.
  return face == FontFace::Korean && IsHangul(before) && IsHangul(c);
}

std::string_view TrimEnd(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  return line;
}

// The end of the last character of `text` from `start` that keeps the piece within
// `width`; at least one character.
size_t CutBetweenCharacters(std::string_view text, size_t start, size_t limit, int width,
                            const std::function<int(std::string_view)>& measure) {
  size_t cut = start;
  while (cut < limit) {
    size_t length = 0;
    DecodeAt(text, cut, &length);
    if (cut > start && measure(text.substr(start, cut + length - start)) > width) break;
    cut += length;
  }
  return cut;
}

// Appends the lines of one paragraph (no '\n' inside); `ends` are the byte positions
// inside it where a line may end, in order, the last being its size.
void WrapParagraph(std::string_view text, const std::vector<size_t>& ends, int width,
                   const std::function<int(std::string_view)>& measure, std::vector<std::string>& lines) {
  size_t start = 0;
  auto next = ends.begin();
  while (start < text.size()) {
    while (next != ends.end() && *next <= start) ++next;
    size_t end = start;
    for (auto e = next; e != ends.end(); ++e) {
      if (measure(TrimEnd(text.substr(start, *e - start))) > width) break;
      end = *e;
    }
    if (end == start) end = CutBetweenCharacters(text, start, next == ends.end() ? text.size() : *next, width, measure);
    lines.emplace_back(TrimEnd(text.substr(start, end - start)));
    start = end;
  }
}

}  // namespace

std::vector<bool> LineBreakOpportunities(std::string_view utf8, FontFace face) {
  static std::once_flag started;
  std::call_once(started, [] { init_linebreak(); });
  std::vector<bool> result(utf8.size(), false);
  if (utf8.empty()) return result;
  std::vector<char> breaks(utf8.size());
  set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(utf8.data()), utf8.size(), LanguageOf(face), breaks.data());

  char32_t before = 0;
  size_t before_end = 0;  // end of the character `before`
  for (size_t at = 0; at < utf8.size();) {
    size_t length = 0;
    const char32_t c = DecodeAt(utf8, at, &length);
    if (before_end > 0 && before != U'\n' && KeepsTogether(before, c, face)) result[before_end - 1] = false;
    const size_t last = at + length - 1;
    result[last] = c == U'\n' || breaks[last] == LINEBREAK_MUSTBREAK || breaks[last] == LINEBREAK_ALLOWBREAK;
    before = c;
    before_end = at + length;
    at += length;
  }
  result.back() = true;
  return result;
}

std::vector<std::string> WrapLines(std::string_view utf8, int width, FontFace face,
                                   const std::function<int(std::string_view)>& measure) {
  std::vector<std::string> lines;
  const std::vector<bool> breaks = width > 0 ? LineBreakOpportunities(utf8, face) : std::vector<bool>{};
  size_t start = 0;
  while (true) {
    const size_t newline = utf8.find('\n', start);
    const size_t stop = newline == std::string_view::npos ? utf8.size() : newline;
    const std::string_view paragraph = utf8.substr(start, stop - start);
    if (width > 0 && !paragraph.empty()) {
      std::vector<size_t> ends;
      for (size_t at = start; at < stop; ++at) {
        if (breaks[at] || at + 1 == stop) ends.push_back(at + 1 - start);
      }
      WrapParagraph(paragraph, ends, width, measure, lines);
    } else {
      lines.emplace_back(TrimEnd(paragraph));
    }
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }
  return lines;
}

}  // namespace engine::backend
