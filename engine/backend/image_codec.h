#pragma once

#include <optional>
#include <string>

#include "engine/render/image.h"

namespace engine::backend {

// Reads a picture file (PNG, or anything SDL_image knows) as 8-bit RGBA. Needs no video
// device. On failure returns nullopt and an error naming the file.
std::optional<Image> DecodeImageFile(const std::string& file, std::string* error);

// Writes `image` as an RGBA PNG.
bool EncodePng(const Image& image, const std::string& file, std::string* error);

}  // namespace engine::backend
