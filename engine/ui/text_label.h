#pragma once

#include <memory>
#include <string>

#include "engine/render/image.h"
#include "engine/render/text_style.h"
#include "engine/ui/ui_widget.h"

namespace engine {

// The glyph forms a label asks for; Auto follows the language the UI system was given.
enum class LabelFace { Auto, Japanese, SimplifiedChinese, TraditionalChinese, Korean };

// Text on a canvas, in a box centred on its object: wrapped to the box's width, aligned
// inside it and centred in its height. The font size counts pixels of the 1080 x 1920
// reference canvas. With a smallest font size, a text too wide or too tall for the box is
// drawn smaller, down to that size, before it is wrapped; it is never cut off. The picture of the text is made by the backend and kept until the
// text or its style changes.
class TextLabel : public UiWidget {
 public:
  static const ComponentType& StaticType();

  const std::string& text() const { return text_; }
  void set_text(std::string text) { text_ = std::move(text); }
  int font_size() const { return font_size_; }
  void set_font_size(int size) { font_size_ = size; }
  // 0: never smaller than font_size.
  int min_font_size() const { return min_font_size_; }
  void set_min_font_size(int size) { min_font_size_ = size; }
  Color color() const { return color_; }
  void set_color(Color color) { color_ = color; }
  TextAlign align() const { return align_; }
  void set_align(TextAlign align) { align_ = align; }
  // Canvas units; a width of 0 never wraps.
  Vec2 size() const { return size_; }
  void set_size(Vec2 size) { size_ = size; }
  bool bold() const { return bold_; }
  void set_bold(bool bold) { bold_ = bold; }
  LabelFace face() const { return face_; }
  void set_face(LabelFace face) { face_ = face; }

  void Draw(const UiDrawContext& ctx) override;

  // The style the label's picture is drawn in, on a canvas `reference_height` units tall
  // (0: the default) drawn at `pixels_per_unit` screen pixels per unit, with
  // `language_face` for the Auto face, its size times `text_scale` (down to the floor it
  // has at its own size where the box is too small), still wrapped to the box. The colour
  // is white: the picture is tinted as drawn.
  TextStyle StyleAt(float pixels_per_unit, float reference_height, FontFace language_face,
                    float text_scale = 1) const;

 private:
  const std::shared_ptr<const Image>& Rendered(const TextStyle& style, Backend& backend);

  std::string text_;
  int font_size_ = 36;
  int min_font_size_ = 0;
  Color color_{0, 0, 0, 1};
  TextAlign align_ = TextAlign::Center;
  Vec2 size_{0, 0};
  bool bold_ = false;
  LabelFace face_ = LabelFace::Auto;

  // The last picture made and what it was made from.
  std::shared_ptr<const Image> picture_;
  std::string picture_text_;
  TextStyle picture_style_;
};

}  // namespace engine
