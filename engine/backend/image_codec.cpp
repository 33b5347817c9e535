#include "engine/backend/image_codec.h"

#include <cstring>
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>

namespace engine::backend {

namespace {

void SetError(std::string* error, const std::string& message) {
  if (error) *error = message;
}

}  // namespace

std::optional<Image> DecodeImageFile(const std::string& file, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    SetError(error, "picture file not found: " + file);
    return std::nullopt;
  }
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) {
    SetError(error, "cannot decode picture " + file + ": " + IMG_GetError());
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    SetError(error, "cannot convert picture " + file + ": " + SDL_GetError());
    return std::nullopt;
  }
  Image image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  SDL_LockSurface(rgba);
  const size_t row_bytes = static_cast<size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(image.Pixel(0, y),
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, row_bytes);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

bool EncodePng(const Image& image, const std::string& file, std::string* error) {
  if (image.empty()) {
    SetError(error, "cannot write " + file + ": empty picture");
    return false;
  }
  // SDL only reads the pixels here, whatever the missing const says.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                            image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    SetError(error, "cannot write " + file + ": " + SDL_GetError());
    return false;
  }
  bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!ok) SetError(error, "cannot write " + file + ": " + IMG_GetError());
  return ok;
}

}  // namespace engine::backend
