/*
 * Checks text drawing on real fonts, from the choice of face to the finished picture. Most tests
 * take a rasterizer from SystemFonts, describe the text with Style and then measure the picture by
 * its size, its ink or its bytes. Since the installed fonts vary between machines, the
 * expectations compare pictures with each other or leave some slack instead of naming exact glyph
 * pixels. The last test names its own font files to see how a failure is reported.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/text/font_rasterizer.h"
#include "tests/support/temp_folder.h"

using engine::FontFace;
using engine::Image;
using engine::TextAlign;
using engine::TextStyle;
using engine::backend::FontRasterizer;

namespace {

// A rasterizer on the fonts fontconfig finds, even when the run has WL_FONT set.
std::unique_ptr<FontRasterizer> SystemFonts(engine::Log& log) {
  log.set_echo(false);
  const char* chosen = std::getenv("WL_FONT");
  // Copied before the variable is unset, because the pointer from getenv may no longer be valid
  // afterwards.
  const std::string saved = chosen ? chosen : "";
  ::unsetenv("WL_FONT");
  auto fonts = FontRasterizer::Create("", log);
  // Put back straight after Create, so that later tests and code in the same process see the
  // setting the run was started with.
  if (chosen) ::setenv("WL_FONT", saved.c_str(), 1);
  return fonts;
}

TextStyle Style(FontFace face = FontFace::Japanese, int size = 40) {
  TextStyle style;
  style.face = face;
  style.pixel_size = size;
  return style;
}

// Counts pixels with the slightest opacity, so the soft edges of glyphs are included.
int InkedPixels(const Image& image) {
  int count = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) count += image.Pixel(x, y)[3] > 0;
  }
  return count;
}

// The leftmost column with ink in rows [top, bottom).
int FirstInkedColumn(const Image& image, int top, int bottom) {
  for (int x = 0; x < image.width; ++x) {
    for (int y = top; y < bottom; ++y) {
      // Only pixels more than half opaque count, so a faint edge does not shift the result. A
      // picture without such a pixel in these rows gives -1.
      if (image.Pixel(x, y)[3] > 128) return x;
    }
  }
  return -1;
}

TEST(FontRasterizer, DrawsGlyphsInTheStyleColourAndGrowsWithTheText) {
  engine::Log log;
  auto fonts = SystemFonts(log);
  TextStyle style = Style();
  style.color = {1, 0, 0, 1};
  Image one = fonts->Render("A", style);
  Image four = fonts->Render("AAAA", style);
  ASSERT_FALSE(one.empty());
  EXPECT_GT(InkedPixels(one), 0);
  // Four letters should take about four times the width of one. Asking for more than three leaves
  // room for the space around the glyphs.
  EXPECT_GT(four.width, 3 * one.width);
  EXPECT_EQ(four.height, one.height);
  // Guards the loop below: with no fully opaque pixel its colour check would not run at all, and
  // the test would pass without having tested anything.
  bool found_solid = false;
  for (int y = 0; y < one.height; ++y) {
    for (int x = 0; x < one.width; ++x) {
      const std::uint8_t* p = one.Pixel(x, y);
      // Edge pixels are partly transparent, so the exact colour is asked only where the glyph
      // covers the pixel fully.
      if (p[3] == 255) {
        found_solid = true;
        EXPECT_EQ(std::vector<int>({p[0], p[1], p[2]}), std::vector<int>({255, 0, 0}));
      }
    }
  }
  EXPECT_TRUE(found_solid);
  EXPECT_EQ(log.warning_count(), 0);
}

TEST(FontRasterizer, SizeBoldAndOpacityChangeTheDrawing) {
  engine::Log log;
  auto fonts = SystemFonts(log);
  Image regular = fonts->Render("Kitty", Style());
  TextStyle bold = Style();
  bold.bold = true;
  TextStyle big = Style(FontFace::Japanese, 80);
  TextStyle faint = Style();
  faint.color.a = 0.5f;

  EXPECT_GT(InkedPixels(fonts->Render("Kitty", bold)), InkedPixels(regular));
  // The type is twice the size, 80 against 40, but line heights get rounded and differ by font, so
  // one and a half times is enough.
  EXPECT_GT(fonts->Render("Kitty", big).height, regular.height * 3 / 2);
  Image half = fonts->Render("Kitty", faint);
  int most = 0;
  // Starts at 3 and steps by 4 to visit just the alpha bytes. The highest one belongs to a fully
  // covered pixel, where half opacity gives 0.5 * 255 = 127.5, hence 128 give or take 1.
  for (size_t i = 3; i < half.rgba.size(); i += 4) most = std::max<int>(most, half.rgba[i]);
  EXPECT_NEAR(most, 128, 1);
}

TEST(FontRasterizer, EachLanguageHasItsOwnFace) {
  engine::Log log;
  auto fonts = SystemFonts(log);
  // File and index together name a face, because one font collection file can hold the faces of
  // several languages. The file alone could make four different faces look like one.
  std::set<std::pair<std::string, int>> faces;
  for (FontFace face : {FontFace::Japanese, FontFace::SimplifiedChinese, FontFace::TraditionalChinese,
                        FontFace::Korean}) {
    const auto& source = fonts->SourceFor(face, false);
    ASSERT_TRUE(source.has_value());
    EXPECT_TRUE(source->note.empty()) << source->note;
    faces.insert({source->file, source->index});
  }
  EXPECT_EQ(faces.size(), 4u);
  // The same character in Japanese and Chinese type: the strokes of 直 differ.
  Image japanese = fonts->Render("直", Style(FontFace::Japanese, 64));
  Image chinese = fonts->Render("直", Style(FontFace::SimplifiedChinese, 64));
  ASSERT_FALSE(japanese.empty());
  // With equal sizes established first, a difference in the bytes below comes from the strokes and
  // not from the shape of the picture.
  ASSERT_EQ(japanese.width, chinese.width);
  ASSERT_EQ(japanese.height, chinese.height);
  EXPECT_NE(japanese.rgba, chinese.rgba);
}

TEST(FontRasterizer, WrapsAtTheWidthAndAtLineBreaks) {
  engine::Log log;
  auto fonts = SystemFonts(log);
  const std::string text = "The cat sleeps on the warm windowsill all afternoon";
  Image line = fonts->Render(text, Style());
  TextStyle narrow = Style();
  narrow.wrap_width = 300;
  Image wrapped = fonts->Render(text, narrow);
  EXPECT_GE(wrapped.height, 3 * line.height);
  EXPECT_LE(wrapped.width, 300);
  // Japanese has no spaces to break at, so this line must break between characters: 15 of them at
  // size 40 need about 600 pixels, twice the wrap width.
  EXPECT_GE(fonts->Render("こんにちはこんにちはこんにちは", narrow).height, 2 * line.height);
  EXPECT_GE(fonts->Render("one\ntwo", Style()).height, 2 * line.height);
}

// A text given a smallest size fits its box: smaller first, down to that size, then wrapped,
// and when even that is too much, drawn whole at that size rather than cut.
TEST(FontRasterizer, FitsABoxByShrinkingToTheFloorThenWrapping) {
  engine::Log log;
  auto fonts = SystemFonts(log);
  // Asks for 48 and allows down to 36 in a box of 400 by 160. With kana about as wide as the type
  // size, five take 240 pixels and fit as they are. Eight take 384, and the two spaces push them
  // over 400, so the text shrinks. About 25 characters would need some 900 pixels even at 36, so
  // they wrap at the floor. Six lines at 36 take over 200 pixels and outgrow the height.
  TextStyle box = Style(FontFace::Japanese, 48);
  box.min_pixel_size = 36;
  box.wrap_width = 400;
  box.box_height = 160;
  enum class Size { Asked, Smaller, Floor };
  struct Case {
    const char* name;
    const char* text;
    int lines;
    Size size;
  };
  for (const Case& c : {Case{"fits as it is", "やりなおし", 1, Size::Asked},
                        Case{"a little too wide: smaller, one line", "ふゆの いまの ねこ", 1, Size::Smaller},
                        Case{"far too wide: the floor, wrapped", "タイルを 1〜8 の順にならべよう。右下から動かすよ。", 3,
                             Size::Floor},
                        Case{"too tall even so: the floor, taller than the box",
                             "タイルを 1〜8 の順にならべよう。下の段の真ん中の「6」、真ん中の「8」、右の「5」、最後に"
                             "もう一度「6」の順に動かすとそろうよ。",
                             6, Size::Floor}}) {
    SCOPED_TRACE(c.name);
    const FontRasterizer::Layout layout = fonts->LayOut(c.text, box);
    EXPECT_EQ(static_cast<int>(layout.lines.size()), c.lines);
    switch (c.size) {
      case Size::Asked: EXPECT_EQ(layout.pixel_size, 48); break;
      case Size::Smaller:
        EXPECT_LT(layout.pixel_size, 48);
        EXPECT_GT(layout.pixel_size, 36);
        break;
      case Size::Floor: EXPECT_EQ(layout.pixel_size, 36); break;
    }
    const Image picture = fonts->Render(c.text, box);
    EXPECT_LE(picture.width, 400) << "never wider than the box";
    // Measures one line at the size the layout settled on, not at the size asked for. The tenth of
    // slack below allows for line spacing that differs from the height of a one-line picture.
    TextStyle one_line = Style(FontFace::Japanese, layout.pixel_size);
    EXPECT_GE(picture.height, c.lines * fonts->Render("あ", one_line).height * 9 / 10) << "every line is drawn";
  }
  // A smallest size of 0 turns the shrinking off. The text has about ten full-width characters,
  // some 480 pixels at 48, so it is too wide for the box and yet keeps its size.
  TextStyle fixed = box;
  fixed.min_pixel_size = 0;
  EXPECT_EQ(fonts->LayOut("ステージ 1　ふゆの いま", fixed).pixel_size, 48) << "without a floor it only wraps";
}

TEST(FontRasterizer, AlignsTheLinesOfAText) {
  engine::Log log;
  auto fonts = SystemFonts(log);
  TextStyle style = Style();
  // The long second line sets the width of the picture, which leaves the short first line room to
  // move.
  const std::string text = "i\nwide line";
  std::map<TextAlign, int> short_line_start;
  for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
    style.align = align;
    Image image = fonts->Render(text, style);
    ASSERT_FALSE(image.empty());
    // The upper half holds the first of the two lines, so the long line below cannot supply the
    // leftmost ink.
    short_line_start[align] = FirstInkedColumn(image, 0, image.height / 2);
  }
  EXPECT_LT(short_line_start[TextAlign::Left], short_line_start[TextAlign::Center]);
  EXPECT_LT(short_line_start[TextAlign::Center], short_line_start[TextAlign::Right]);
}

TEST(FontRasterizer, EmptyTextGivesAnEmptyPicture) {
  engine::Log log;
  auto fonts = SystemFonts(log);
  EXPECT_TRUE(fonts->Render("", Style()).empty());
  EXPECT_EQ(log.warning_count(), 0);
}

TEST(FontRasterizer, AFontThatCannotBeReadGivesEmptyPicturesAndOneWarning) {
  testing_support::TempFolder folder;
  // Covers two ways to fail: a path with no file, and a file that exists but holds no font.
  for (const std::string& setting : {(folder.path() / "missing.ttf").string(),
                                     folder.Write("not_a_font.ttf", "these are not glyphs")}) {
    SCOPED_TRACE(setting);
    engine::Log log;
    log.set_echo(false);
    std::vector<std::string> warnings;
    log.AddSink([&](engine::LogLevel level, const std::string& m) {
      if (level == engine::LogLevel::Warning) warnings.push_back(m);
    });
    auto fonts = FontRasterizer::Create(setting, log);
    EXPECT_TRUE(fonts->Render("Hello", Style()).empty());
    EXPECT_TRUE(fonts->Render("Hello", Style(FontFace::Korean, 20)).empty());
    // Creating the rasterizer and drawing twice, with different faces and sizes, must add up to a
    // single warning, so a broken font does not flood the log.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(setting), std::string::npos) << warnings[0];
  }
}

}  // namespace
