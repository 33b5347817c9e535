/*
 * Draws a text as a picture made by the backend. Draw asks StyleAt for the pixel sizes on the
 * present screen, Rendered returns the kept picture or makes a new one, and the result is placed
 * in the box by its alignment. Since the setters only store values, a change is noticed at the
 * next Draw, when text and style are compared with those of the kept picture.
 */
#include "engine/ui/text_label.h"

#include <cmath>

#include "engine/core/text_limit.h"
#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"

namespace engine {

WL_REGISTER_COMPONENT(TextLabel, [](auto& t) {
  t.template Enum<TextAlign>({{"Left", 0}, {"Center", 1}, {"Right", 2}});
  t.template Enum<LabelFace>(
      {{"Auto", 0}, {"Japanese", 1}, {"SimplifiedChinese", 2}, {"TraditionalChinese", 3}, {"Korean", 4}});
  t.Field("text", &TextLabel::text_);
  t.Field("fontSize", &TextLabel::font_size_);
  t.Field("minFontSize", &TextLabel::min_font_size_);
  t.Field("color", &TextLabel::color_);
  t.Field("align", &TextLabel::align_);
  t.Field("size", &TextLabel::size_);
  t.Field("bold", &TextLabel::bold_);
  t.Field("face", &TextLabel::face_);
});

namespace {

FontFace FaceOf(LabelFace face, FontFace language_face) {
  switch (face) {
    case LabelFace::Auto: return language_face;
    case LabelFace::Japanese: return FontFace::Japanese;
    case LabelFace::SimplifiedChinese: return FontFace::SimplifiedChinese;
    case LabelFace::TraditionalChinese: return FontFace::TraditionalChinese;
    case LabelFace::Korean: return FontFace::Korean;
  }
  // Reached only when the face holds a number outside the enum.
  return language_face;
}

// Colour is left out: the picture is made in white and tinted when drawn, so a fading
// label is not rasterized again every frame.
bool SamePicture(const TextStyle& a, const TextStyle& b) {
  return a.face == b.face && a.pixel_size == b.pixel_size && a.align == b.align && a.wrap_width == b.wrap_width &&
         a.bold == b.bold && a.min_pixel_size == b.min_pixel_size && a.box_height == b.box_height;
}

}  // namespace

TextStyle TextLabel::StyleAt(float pixels_per_unit, float reference_height, FontFace language_face,
                             float text_scale) const {
  if (reference_height <= 0) reference_height = Canvas::kDefaultReferenceHeight;
  // At 192 pixels per unit and a reference height of 10 this is 192 * 10 / 1920 = 1, so font size
  // 36 becomes 36 pixels; on a screen half as high it becomes 18.
  const float screen_pixels_per_reference_pixel = pixels_per_unit * reference_height / Canvas::kReferencePixelHeight;
  TextStyle style;
  style.face = FaceOf(face_, language_face);
  style.pixel_size = static_cast<int>(std::lround(font_size_ * text_scale * screen_pixels_per_reference_pixel));
  // A text too big for its box at the larger scale is drawn smaller again, but never
  // smaller than the label draws it at its own size.
  const int floor = min_font_size_ > 0 ? min_font_size_ : (text_scale > 1 ? font_size_ : 0);
  style.min_pixel_size = floor > 0 ? static_cast<int>(std::lround(floor * screen_pixels_per_reference_pixel)) : 0;
  // The box follows the screen but not the text scale, so enlarged text has to fit the same space.
  // A side of 0 is passed on as 0.
  style.box_height = size_.y > 0 ? static_cast<int>(std::lround(size_.y * pixels_per_unit)) : 0;
  style.color = {1, 1, 1, 1};
  style.align = align_;
  style.wrap_width = size_.x > 0 ? static_cast<int>(std::lround(size_.x * pixels_per_unit)) : 0;
  style.bold = bold_;
  return style;
}

const std::shared_ptr<const Image>& TextLabel::Rendered(const TextStyle& style, Backend& backend) {
  if (!picture_ || text_ != picture_text_ || !SamePicture(style, picture_style_)) {
    std::string drawn = text_;
    if (CapTextLength(drawn)) {
      engine().log().Warning(Describe() + ": a text of " + std::to_string(text_.size()) + " bytes is cut to " +
                             std::to_string(drawn.size()));
    }
    picture_ = std::make_shared<const Image>(backend.RenderText(drawn, style));
    // The uncut text is kept for the comparison above. Keeping the cut one would make an overlong
    // text differ on every frame, so it would be rasterized and warned about each time.
    picture_text_ = text_;
    picture_style_ = style;
  }
  return picture_;
}

void TextLabel::Draw(const UiDrawContext& ctx) {
  if (text_.empty() || font_size_ <= 0) return;
  // Rasterized at the screen's own scale, so the text stays sharp on any screen.
  TextStyle style =
      StyleAt(ctx.space.pixels_per_unit(), ctx.space.canvas().reference_height(), ctx.language_face, ctx.text_scale);
  // A small font on a small screen can round to 0 pixels.
  if (style.pixel_size <= 0) return;
  const auto& picture = Rendered(style, ctx.backend);
  if (picture->empty()) return;

  float ppu = ctx.space.pixels_per_unit();
  // Back from pixels to canvas units, so an unscaled object shows the picture at one image pixel
  // per screen pixel.
  float width = picture->width / ppu;
  float height = picture->height / ppu;
  float left = 0;
  switch (align_) {
    // The picture may be narrower than the box, so its own width counts too. In a box 4 wide, a
    // picture 1 wide starts at -2, -0.5 or 1.
    case TextAlign::Left: left = -size_.x / 2; break;
    case TextAlign::Center: left = -width / 2; break;
    case TextAlign::Right: left = size_.x / 2 - width; break;
  }
  Rect local{left, -height / 2, width, height};
  Rect source{0, 0, static_cast<float>(picture->width), static_cast<float>(picture->height)};
  ctx.AddQuad(game_object(), local, picture, source, color_);
}

}  // namespace engine
