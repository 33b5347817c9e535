#pragma once

#include <optional>
#include <string>

#include "engine/render/image.h"

namespace engine::backend {

// Reads a picture file (PNG, QOI, or anything SDL_image knows) as 8-bit RGBA. Needs no
// video device. On failure returns nullopt and an error naming the file.
std::optional<Image> DecodeImageFile(const std::string& file, std::string* error);

// Reads only the size of a picture file; its pixels are decoded when first used (see
// Image::pixels). Fails as DecodeImageFile does on a missing file or a broken header.
std::optional<Image> OpenImageFile(const std::string& file, std::string* error);

// Writes `image` as an RGBA PNG, quick to write rather than small.
bool EncodePng(const Image& image, const std::string& file, std::string* error);

}  // namespace engine::backend
