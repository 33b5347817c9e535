/*
 * Finds the picture for a resource path, opens it through the backend and fills a Sprite with its
 * size and scale; a failed step returns null, with the reason in *error if the caller passed one.
 */
#include "engine/render/sprite.h"

#include <filesystem>

#include "engine/platform/backend.h"
#include "engine/resources/resources.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::LoadResource(Resources& resources, const std::string& path, std::string* error) {
  std::string message;
  std::optional<std::filesystem::path> file;
  float pixels_per_unit = kDefaultPixelsPerUnit;
  if (resources.half_size_art()) {
    // No message is asked for here, since a picture without a half-size twin simply falls back to
    // the full-size search below.
    file = resources.locator().Find(path + kHalfSizeSuffix, {".png"}, nullptr);
    // Halving the density keeps the world size: 540 pixels at 96 per unit and 1080 at 192 both
    // span 5.625 units.
    if (file) pixels_per_unit /= 2;
  }
  if (!file) file = resources.locator().Find(path, {".png"}, &message);
  if (!file) {
    if (error) *error = message.empty() ? "no picture '" + path + ".png'" : message;
    return nullptr;
  }
  Backend* backend = resources.backend();
  if (!backend) {
    if (error) *error = "cannot decode " + file->string() + ": no backend";
    return nullptr;
  }
  // Only the size for now: the pixels are decoded when the picture is first drawn.
  auto image = backend->OpenImage(file->string(), &message);
  if (!image) {
    if (error) *error = message;
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::filesystem::path(path).filename().string();
  sprite->texture_name = sprite->name;
  sprite->path = path;
  sprite->rect = {0, 0, static_cast<float>(image->width), static_cast<float>(image->height)};
  sprite->pixels_per_unit = pixels_per_unit;
  sprite->image = std::make_shared<const Image>(std::move(*image));
  return sprite;
}

}  // namespace engine
