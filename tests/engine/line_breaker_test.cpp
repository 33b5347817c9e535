#include "engine/backend/text/line_breaker.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using engine::FontFace;

// Every character one pixel wide, so widths count characters.
int Characters(std::string_view text) {
  int count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

struct BreakCase {
  const char* name;
  FontFace face;
  const char* text;
  int width;
  const char* lines;  // joined by '|'
  friend void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }
};

class LineBreakTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakTest, BreaksWhereTheLanguageAllows) {
  const BreakCase& c = GetParam();
  std::string joined;
  for (const std::string& line : engine::backend::WrapLines(c.text, c.width, c.face, Characters)) {
    joined += (joined.empty() ? "" : "|") + line;
  }
  EXPECT_EQ(joined, c.lines) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LineBreakTest,
    ::testing::Values(
        // No line starts with a comma or a full stop.
        BreakCase{"ChineseCommas", FontFace::SimplifiedChinese, "你好，世界。我们走吧！", 2, "你|好，|世|界。|我们|走|吧！"},
        // Nor with a small kana or a prolonged sound mark.
        BreakCase{"SmallKana", FontFace::Japanese, "ちょっと待ってー！", 3, "ちょっ|と待っ|てー！"},
        // Nor with a closing bracket.
        BreakCase{"ClosingBracket", FontFace::Japanese, "「はい」と言った。", 3, "「は|い」と|言っ|た。"},
        // No line ends with an opening bracket: it goes down with what it opens.
        BreakCase{"OpeningBracket", FontFace::Japanese, "あいう「えお」", 4, "あいう|「えお」"},
        BreakCase{"TraditionalQuotes", FontFace::TraditionalChinese, "他說：「走吧」", 4, "他說：|「走吧」"},
        BreakCase{"EnglishAtSpaces", FontFace::Japanese, "Tap it in the bar below", 10, "Tap it in|the bar|below"},
        BreakCase{"KoreanAtSpaces", FontFace::Korean, "고양이가 열쇠를 찾았어요!", 9, "고양이가 열쇠를|찾았어요!"},
        BreakCase{"KoreanShortLabel", FontFace::Korean, "다시 하기", 4, "다시|하기"},
        // A word wider than a line is split as a last resort, never drawn past the edge.
        BreakCase{"LongWord", FontFace::Japanese, "Abcdefghij", 4, "Abcd|efgh|ij"},
        BreakCase{"LineBreaksKept", FontFace::Japanese, "ab\ncd", 10, "ab|cd"},
        BreakCase{"NoWidthOnlyLineBreaks", FontFace::Japanese, "ab cd\nef", 0, "ab cd|ef"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineBreakOpportunities, OnlyOnTheLastByteOfACharacterAndAlwaysAtTheEnd) {
  const std::string text = "猫、";
  auto breaks = engine::backend::LineBreakOpportunities(text, FontFace::Japanese);
  ASSERT_EQ(breaks.size(), text.size());
  EXPECT_EQ(breaks, (std::vector<bool>{false, false, false, false, false, true})) << "no break before 、";
}

}  // namespace
