/*
 * Reads pictures into RGBA pixels with four bytes each and writes them out as PNG. The format is
 * chosen by the first bytes of the file: PNG goes to spng, QOI to the qoi decoder, and the rest to
 * SDL_image. DecodeImageFile does the whole job at once, while OpenImageFile reads just the size
 * of a PNG or QOI file and leaves a callback that decodes the pixels later. Helpers return false
 * and fill `error`, if given, through Fail.
 */
#include "engine/backend/image_codec.h"

#include <spng.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#define QOI_NO_STDIO
#define QOI_IMPLEMENTATION
#include <qoi.h>

namespace engine::backend {

namespace {

// Larger pictures are refused before anything is allocated for them.
constexpr std::uint32_t kMaxSide = 16384;
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kQoiHeaderSize = 14;

// Returns false so that a caller can report and leave in one statement; a null `error` drops the
// message.
bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

bool IsPng(const std::vector<unsigned char>& bytes) {
  // The length is tested first, so a short or empty file is not read past its end.
  return bytes.size() >= sizeof kPngSignature && std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0;
}

bool IsQoi(const std::vector<unsigned char>& bytes) {
  // Asking for the whole header, not just the four tag bytes, lets QoiSize read bytes 4 to 11
  // without checks of its own.
  return bytes.size() >= kQoiHeaderSize && std::memcmp(bytes.data(), "qoif", 4) == 0;
}

// The first `limit` bytes of the file (all of it without a limit).
bool ReadFile(const std::string& file, std::vector<unsigned char>& bytes, std::string* error, size_t limit = 0) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Fail(error, "picture file not found: " + file);
  if (limit) {
    bytes.resize(limit);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(limit));
    // A file shorter than `limit` is no error; the buffer shrinks to what was read.
    bytes.resize(static_cast<size_t>(in.gcount()));
  } else {
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return true;
}

using SpngContext = std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)>;

// The context reads from `bytes` without copying, so the vector must outlive it. The result is
// null when memory runs out, which the callers turn into SPNG_EMEM.
SpngContext PngDecoder(const std::vector<unsigned char>& bytes) {
  SpngContext ctx(spng_ctx_new(0), spng_ctx_free);
  if (ctx) {
    // Makes spng reject a larger width or height when it reads the header, before DecodePng sizes
    // its pixel buffer.
    spng_set_image_limits(ctx.get(), kMaxSide, kMaxSide);
    spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
  }
  return ctx;
}

// Needs only the start of the file, up to the end of the header chunk; `image.rgba` stays
// untouched.
bool PngSize(const std::vector<unsigned char>& bytes, const std::string& file, Image& image, std::string* error) {
  SpngContext ctx = PngDecoder(bytes);
  spng_ihdr ihdr{};
  int status = ctx ? spng_get_ihdr(ctx.get(), &ihdr) : SPNG_EMEM;
  if (status != 0) return Fail(error, "cannot decode picture " + file + ": " + spng_strerror(status));
  image.width = static_cast<int>(ihdr.width);
  image.height = static_cast<int>(ihdr.height);
  return true;
}

bool DecodePng(const std::vector<unsigned char>& bytes, const std::string& file, Image& image, std::string* error) {
  SpngContext ctx = PngDecoder(bytes);
  spng_ihdr ihdr{};
  size_t size = 0;
  int status = ctx ? spng_get_ihdr(ctx.get(), &ihdr) : SPNG_EMEM;
  // Each step runs only if the one before it succeeded, so `status` holds the first failure for
  // the message below.
  if (status == 0) status = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size);
  if (status == 0) {
    image.width = static_cast<int>(ihdr.width);
    image.height = static_cast<int>(ihdr.height);
    image.rgba.resize(size);
    // RGBA8 output gives one layout whatever the file's color type; the TRNS flag also applies
    // transparency stored in a separate chunk.
    status = spng_decode_image(ctx.get(), image.rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
  }
  if (status != 0) {
    // Drops partly decoded pixels; the width and height stay set.
    image.rgba.clear();
    return Fail(error, "cannot decode picture " + file + ": " + spng_strerror(status));
  }
  return true;
}

bool QoiSize(const std::vector<unsigned char>& bytes, const std::string& file, Image& image, std::string* error) {
  // QOI stores sizes with the high byte first: 0, 0, 1, 0 reads as 256.
  auto be32 = [&](size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           std::uint32_t{bytes[at + 3]};
  };
  const std::uint32_t width = be32(4), height = be32(8);
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
    return Fail(error, "cannot decode picture " + file + ": bad QOI size");
  }
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  return true;
}

bool DecodeQoi(const std::vector<unsigned char>& bytes, const std::string& file, Image& image, std::string* error) {
  // Checks the size limits before qoi_decode allocates its output.
  if (!QoiSize(bytes, file, image, error)) return false;
  qoi_desc desc{};
  // The 4 asks for RGBA even when the file holds only RGB, which matches the four bytes per pixel
  // copied below.
  void* pixels = qoi_decode(bytes.data(), static_cast<int>(bytes.size()), &desc, 4);
  if (!pixels) return Fail(error, "cannot decode picture " + file + ": broken QOI data");
  const auto* begin = static_cast<const std::uint8_t*>(pixels);
  image.rgba.assign(begin, begin + static_cast<size_t>(desc.width) * desc.height * 4);
  // qoi_decode allocates with malloc, so the buffer is released with free once copied.
  std::free(pixels);
  return true;
}

// Formats other than PNG and QOI, through SDL_image.
bool DecodeOther(const std::string& file, Image& image, std::string* error) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return Fail(error, "cannot decode picture " + file + ": " + IMG_GetError());
  image.width = loaded->w;
  image.height = loaded->h;
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  // The surface's rows may be padded, hence its own pitch; the output is packed at width * 4.
  // RGBA32 means the bytes R, G, B, A in that order on any platform.
  int status = SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                                 SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4);
  SDL_FreeSurface(loaded);
  if (status != 0) {
    image.rgba.clear();
    return Fail(error, "cannot convert picture " + file + ": " + SDL_GetError());
  }
  return true;
}

// Goes by content, so a PNG with another extension still decodes. For other formats SDL_image
// opens the file again by name.
bool DecodeInto(const std::string& file, Image& image, std::string* error) {
  std::vector<unsigned char> bytes;
  if (!ReadFile(file, bytes, error)) return false;
  if (IsPng(bytes)) return DecodePng(bytes, file, image, error);
  if (IsQoi(bytes)) return DecodeQoi(bytes, file, image, error);
  return DecodeOther(file, image, error);
}

}  // namespace

std::optional<Image> DecodeImageFile(const std::string& file, std::string* error) {
  Image image;
  if (!DecodeInto(file, image, error)) return std::nullopt;
  return image;
}

std::optional<Image> OpenImageFile(const std::string& file, std::string* error) {
  // The PNG header chunk ends at byte 33.
  std::vector<unsigned char> head;
  // 64 bytes cover both the PNG header chunk and the 14-byte QOI header.
  if (!ReadFile(file, head, error, 64)) return std::nullopt;
  Image image;
  if (IsPng(head)) {
    if (!PngSize(head, file, image, error)) return std::nullopt;
  } else if (IsQoi(head)) {
    if (!QoiSize(head, file, image, error)) return std::nullopt;
  } else {
    // Rare formats are decoded at once.
    return DecodeImageFile(file, error);
  }
  image.source = std::make_shared<PixelSource>();
  // Captures the file name by value because it runs after this function has returned. The file is
  // read again then, so damaged pixel data or a file deleted meanwhile shows up as an error only
  // at that point.
  image.source->decode = [file](Image& into, std::string* decode_error) { return DecodeInto(file, into, decode_error); };
  return image;
}

bool EncodePng(const Image& image, const std::string& file, std::string* error) {
  if (image.empty()) return Fail(error, "cannot write " + file + ": empty picture");
  const std::vector<std::uint8_t>& pixels = image.pixels();
  // Four bytes per pixel: a 2 by 2 picture must have 16. The encoder is then never given a buffer
  // that disagrees with the header.
  if (pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
    return Fail(error, "cannot write " + file + ": the picture has no pixels");
  }
  SpngContext ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
  if (!ctx) return Fail(error, "cannot write " + file + ": out of memory");
  // Encoding to memory means the output file is opened only after success, so a failed encode
  // leaves an existing file as it was.
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  // Screenshots are written by the hundred in tests: speed over size.
  spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 1);
  spng_ihdr ihdr{};
  ihdr.width = static_cast<std::uint32_t>(image.width);
  ihdr.height = static_cast<std::uint32_t>(image.height);
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  int status = spng_set_ihdr(ctx.get(), &ihdr);
  // SPNG_FMT_PNG says the pixels already have the header's layout, 8-bit RGBA; FINALIZE also
  // writes the closing chunk.
  if (status == 0) status = spng_encode_image(ctx.get(), pixels.data(), pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
  if (status != 0) return Fail(error, "cannot write " + file + ": " + spng_strerror(status));
  size_t size = 0;
  // spng hands the buffer over to the caller, so it needs its own free besides that of the
  // context.
  std::unique_ptr<void, decltype(&std::free)> png(spng_get_png_buffer(ctx.get(), &size, &status), std::free);
  if (!png) return Fail(error, "cannot write " + file + ": " + spng_strerror(status));
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return Fail(error, "cannot write " + file + ": " + std::strerror(errno));
  bool written = std::fwrite(png.get(), 1, size, out) == size;
  // fclose comes first in the condition so the file is closed even after a short write; its result
  // counts because buffered bytes may fail to reach the disk only then.
  written = std::fclose(out) == 0 && written;
  return written || Fail(error, "cannot write " + file + ": " + std::strerror(errno));
}

}  // namespace engine::backend
