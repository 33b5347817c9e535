/*
 * Lays text out with the line breaker and draws it through SDL_ttf into RGBA pictures. Render
 * takes a size and lines from LayOut, which tries sizes through LinesAt; the fonts come from
 * FontFor, which learns the file from SourceFor. Sources, fonts and warnings are kept for the
 * object's life, failures included, so a missing font is looked up once per key and reported once.
 * These maps and the opened fonts are changed without a lock, so calls on one object must not
 * overlap.
 */
#include "engine/backend/text/font_rasterizer.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/backend/text/line_breaker.h"
#include "engine/core/math.h"

namespace engine::backend {

namespace {

// SDL_ttf counts its users; the fonts stay usable for the whole run, so it is started
// once and never stopped. It needs no video device.
bool StartTtf(std::string* error) {
  static const bool started = TTF_Init() == 0;
  // Copied right after the one start attempt, because SDL's error text is overwritten by later
  // errors; each later call then reports the original reason.
  static const std::string failure = started ? "" : TTF_GetError();
  if (!started && error) *error = "cannot start SDL_ttf: " + failure;
  return started;
}

int WrappedAlign(TextAlign align) {
  switch (align) {
    case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

// Blended text comes in the text colour with the glyph coverage in the alpha.
Image ToImage(SDL_Surface* surface, float alpha) {
  Image image;
  image.width = surface->w;
  image.height = surface->h;
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  const float opacity = engine::ClampFinite(alpha, 0.0f, 1.0f);
  SDL_LockSurface(surface);
  for (int y = 0; y < image.height; ++y) {
    // Rows are stepped by pitch, since a surface may pad them beyond width * 4 bytes. Reading
    // whole Uint32 values relies on blended text having 32-bit pixels.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                      static_cast<size_t>(y) * surface->pitch);
    for (int x = 0; x < image.width; ++x) {
      std::uint8_t* out = image.Pixel(x, y);
      SDL_GetRGBA(row[x], surface->format, &out[0], &out[1], &out[2], &out[3]);
      // Coverage times opacity, rounded to nearest: full coverage 255 at alpha 0.5 gives 127.5 and
      // is stored as 128.
      out[3] = static_cast<std::uint8_t>(out[3] * opacity + 0.5f);
    }
  }
  SDL_UnlockSurface(surface);
  return image;
}

}  // namespace

// Owns one TTF_Font and closes it with the map entry. It is built only around a font that did
// open; a failure is a null pointer in the map instead.
struct FontRasterizer::OpenFont {
  explicit OpenFont(TTF_Font* f) : font(f) {}
  ~OpenFont() { TTF_CloseFont(font); }
  OpenFont(const OpenFont&) = delete;
  OpenFont& operator=(const OpenFont&) = delete;
  TTF_Font* font;
};

std::unique_ptr<FontRasterizer> FontRasterizer::Create(const std::string& font_setting, Log& log) {
  std::string file = font_setting;
  if (file.empty()) {
    if (const char* env = std::getenv("WL_FONT")) file = env;
  }
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<FontRasterizer>(new FontRasterizer(std::move(file), log));
}

FontRasterizer::FontRasterizer(std::string font_file, Log& log) : font_file_(std::move(font_file)), log_(log) {}

// Defined here because destroying the font map needs the full OpenFont type, which the header only
// declares.
FontRasterizer::~FontRasterizer() = default;

const std::optional<FontSource>& FontRasterizer::SourceFor(FontFace face, bool bold) {
  auto key = std::make_pair(face, bold);
  auto it = sources_.find(key);
  // A stored nullopt counts as found too, so a failed search is not repeated. The returned
  // reference stays valid as the map grows.
  if (it != sources_.end()) return it->second;
  std::string error;
  std::optional<FontSource> source =
      font_file_.empty() ? FindSystemFont(face, bold, &error) : FindFaceInFile(font_file_, face, bold, &error);
  if (!source) {
    WarnOnce(font_file_.empty() ? error : error + " (chosen with --font or WL_FONT)");
  } else if (!source->note.empty()) {
    WarnOnce(source->note);
  }
  return sources_.emplace(key, std::move(source)).first->second;
}

FontRasterizer::OpenFont* FontRasterizer::FontFor(const TextStyle& style) {
  // Clamped before the key is built, so sizes of 0 and -5 share the font of size 1.
  const int size = std::clamp(style.pixel_size, 1, 1024);
  FontKey key{style.face, size, style.bold};
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second.get();

  std::unique_ptr<OpenFont> opened;
  std::string error;
  if (!StartTtf(&error)) {
    WarnOnce(error);
  } else if (const auto& source = SourceFor(style.face, style.bold)) {
    // SDL_ttf sizes fonts at 72 dpi: points are pixels.
    if (TTF_Font* font = TTF_OpenFontIndex(source->file.c_str(), size, source->index)) {
      // The style sticks to the font object; bold is part of the key, so regular text never gets
      // this one.
      if (source->synthetic_bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
      opened = std::make_unique<OpenFont>(font);
    } else {
      WarnOnce("cannot open the font " + source->file + " (face " + std::to_string(source->index) +
               "): " + TTF_GetError());
    }
  }
  return fonts_.emplace(key, std::move(opened)).first->second.get();
}

std::optional<FontRasterizer::Lines> FontRasterizer::LinesAt(const std::string& utf8, const TextStyle& style,
                                                             int pixel_size, bool wrap) {
  TextStyle sized = style;
  sized.pixel_size = pixel_size;
  OpenFont* open = FontFor(sized);
  if (!open) return std::nullopt;
  auto measure = [font = open->font](std::string_view text) {
    int width = 0;
    int height = 0;
    // SDL_ttf needs a terminated string, which a string_view does not promise, hence the copy.
    // Text that cannot be measured counts as 0 wide.
    if (text.empty() || TTF_SizeUTF8(font, std::string(text).c_str(), &width, &height) != 0) return 0;
    return width;
  };
  Lines lines;
  lines.text = WrapLines(utf8, wrap ? style.wrap_width : 0, style.face, measure);
  lines.height = static_cast<int>(lines.text.size()) * TTF_FontLineSkip(open->font);
  for (const std::string& line : lines.text) lines.widest = std::max(lines.widest, measure(line));
  return lines;
}

FontRasterizer::Layout FontRasterizer::LayOut(const std::string& utf8, const TextStyle& style) {
  const int largest = std::clamp(style.pixel_size, 1, 1024);
  // Without a floor the text keeps its size, as both ends are then equal; a floor above the size
  // is lowered to it.
  const int smallest = style.min_pixel_size > 0 ? std::clamp(style.min_pixel_size, 1, largest) : largest;
  auto fits = [&](const Lines& lines) {
    return (style.wrap_width <= 0 || lines.widest <= style.wrap_width) &&
           (style.box_height <= 0 || lines.height <= style.box_height);
  };
  // Smaller first, wrapped second: a short label keeps its lines as long as the floor
  // allows. Text grows with its size, so the overflow tells how far down to look next.
  for (bool wrap : {false, true}) {
    // Without a wrap width the second pass would only repeat the first.
    if (wrap && style.wrap_width <= 0) break;
    for (int size = largest;;) {
      std::optional<Lines> lines = LinesAt(utf8, style, size, wrap);
      if (!lines) return {};
      if (fits(*lines)) return {size, std::move(lines->text)};
      if (size == smallest) break;
      int next = size - 1;
      if (!wrap && style.wrap_width > 0 && lines->widest > style.wrap_width) {
        // Width grows roughly in proportion to size: 400 pixels at size 40 for a width of 300
        // jumps straight to 30. The min with size - 1 makes each round smaller, so the loop ends.
        // Text that is only too tall goes down one size at a time.
        next = std::min(next, size * style.wrap_width / lines->widest);
      }
      // Stops a jump from passing the floor, so the floor itself is still tried before the pass
      // gives up.
      size = std::max(smallest, next);
    }
  }
  // Too much for the box even at the floor: drawn whole at the floor, taller than the box.
  std::optional<Lines> lines = LinesAt(utf8, style, smallest, style.wrap_width > 0);
  if (!lines) return {};
  return {smallest, std::move(lines->text)};
}

Image FontRasterizer::Render(const std::string& utf8, const TextStyle& style) {
  if (utf8.empty()) return {};
  Layout layout = LayOut(utf8, style);
  if (layout.pixel_size == 0) return {};
  TextStyle sized = style;
  sized.pixel_size = layout.pixel_size;
  // Not null here: LayOut returned a size, so this same font has already been opened.
  OpenFont* open = FontFor(sized);
  std::string text;
  for (size_t i = 0; i < layout.lines.size(); ++i) text += (i > 0 ? "\n" : "") + layout.lines[i];
  if (text.empty()) return {};
  // The alignment is stored in the shared font, so it is set anew before each drawing; the last
  // text may have used another.
  TTF_SetFontWrappedAlign(open->font, WrappedAlign(style.align));
  // Drawn fully opaque, because ToImage applies the style's alpha afterwards; passing it here as
  // well would count it twice.
  const SDL_Color color{ChannelByte(style.color.r), ChannelByte(style.color.g), ChannelByte(style.color.b), 255};
  // The lines are already broken: SDL_ttf only starts a new one at each '\n'.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(open->font, text.c_str(), color, 0);
  if (!surface) {
    WarnOnce(std::string("cannot draw a text: ") + TTF_GetError());
    return {};
  }
  Image image = ToImage(surface, style.color.a);
  SDL_FreeSurface(surface);
  return image;
}

int FontRasterizer::CountMissingGlyphs(const std::string& utf8, const TextStyle& style) {
  OpenFont* open = FontFor(style);
  if (!open) return -1;
  int missing = 0;
  for (size_t i = 0; i < utf8.size();) {
    // One UTF-8 sequence: the lead byte says how long it is.
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    int length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : 4;
    // The mask keeps the lead byte's payload bits. For the bytes C3 A9 the length is 2, C3 & 0x1F
    // gives 3, and (3 << 6) | 0x29 makes E9. The bound in the loop below keeps a sequence cut off
    // at the end from reading past the text.
    Uint32 code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < utf8.size(); ++k) code = (code << 6) | (utf8[i + k] & 0x3F);
    i += static_cast<size_t>(length);
    if (code != '\n' && code != '\r' && !TTF_GlyphIsProvided32(open->font, code)) ++missing;
  }
  return missing;
}

void FontRasterizer::WarnOnce(const std::string& message) {
  if (warned_.insert(message).second) log_.Warning(message);
}

}  // namespace engine::backend
