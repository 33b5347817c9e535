#include "engine/backend/sdl_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/image_codec.h"
#include "engine/core/math.h"

namespace engine::backend {

namespace {

Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(ClampFinite(value, 0.0f, 1.0f) * 255)); }

int Round(float value) { return static_cast<int>(std::lround(value)); }

// SDL's software blending is quickest on this layout; textures and the software canvas use
// it and pixels are read back as RGBA.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

// Two triangles per quad over the corners top-left, top-right, bottom-right, bottom-left.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(log) {}

SdlDrawer::~SdlDrawer() {
  for (auto& [key, cached] : textures_) SDL_DestroyTexture(cached.texture);
}

void SdlDrawer::DropTexturesOfGonePictures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.image.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

SDL_Texture* SdlDrawer::TextureFor(const std::shared_ptr<const Image>& image) {
  auto it = textures_.find(image.get());
  if (it != textures_.end()) {
    // A new picture may sit where a gone one was: the same address is not the same picture.
    const auto& known = it->second.image;
    if (!known.owner_before(image) && !image.owner_before(known)) return it->second.texture;
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
  }
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STATIC, image->width, image->height);
  if (!texture) {
    log_.Warning("cannot make a " + std::to_string(image->width) + "x" + std::to_string(image->height) +
                 " texture: " + SDL_GetError());
    return nullptr;
  }
  const int pitch = image->width * 4;
  std::vector<std::uint8_t> pixels(image->rgba.size());
  SDL_ConvertPixels(image->width, image->height, SDL_PIXELFORMAT_RGBA32, image->rgba.data(), pitch, kPixelFormat,
                    pixels.data(), pitch);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), pitch);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  textures_[image.get()] = {image, texture};
  return texture;
}

void SdlDrawer::SetClip(const SDL_Rect& clip) {
  if (SDL_RectEquals(&clip, &current_clip_)) return;
  SDL_RenderSetClipRect(renderer_, &clip);
  current_clip_ = clip;
}

void SdlDrawer::Draw(const DrawList& list, const SDL_Rect& viewport) {
  DropTexturesOfGonePictures();
  SDL_RenderSetClipRect(renderer_, nullptr);
  current_clip_ = {0, 0, -1, -1};
  // The clear colour replaces what is there, alpha included, rather than blending.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Channel(list.clear.r), Channel(list.clear.g), Channel(list.clear.b),
                         Channel(list.clear.a));
  SDL_RenderFillRect(renderer_, &viewport);
  if (list.width <= 0 || list.height <= 0 || viewport.w <= 0 || viewport.h <= 0) return;

  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const float sx = static_cast<float>(viewport.w) / static_cast<float>(list.width);
  const float sy = static_cast<float>(viewport.h) / static_cast<float>(list.height);
  for (const DrawQuad& quad : list.quads) {
    SDL_Rect clip = viewport;
    if (quad.clipped) {
      // An empty clip rectangle would switch clipping off in SDL: it hides the quad instead.
      if (quad.clip.w <= 0 || quad.clip.h <= 0) continue;
      int left = viewport.x + Round(quad.clip.x * sx), top = viewport.y + Round(quad.clip.y * sy);
      SDL_Rect wanted{left, top, viewport.x + Round((quad.clip.x + quad.clip.w) * sx) - left,
                      viewport.y + Round((quad.clip.y + quad.clip.h) * sy) - top};
      if (!SDL_IntersectRect(&viewport, &wanted, &clip)) continue;
    }
    SDL_Texture* texture = nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (quad.image) {
      if (quad.image->empty()) continue;
      texture = TextureFor(quad.image);
      if (!texture) continue;
      const float w = static_cast<float>(quad.image->width), h = static_cast<float>(quad.image->height);
      u0 = quad.source.x / w;
      v0 = quad.source.y / h;
      u1 = (quad.source.x + quad.source.w) / w;
      v1 = (quad.source.y + quad.source.h) / h;
    }
    const SDL_Color color{Channel(quad.color.r), Channel(quad.color.g), Channel(quad.color.b), Channel(quad.color.a)};
    if (color.a == 0) continue;
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
      vertices[i].position = {viewport.x + quad.corners[i].x * sx, viewport.y + quad.corners[i].y * sy};
      vertices[i].color = color;
      vertices[i].tex_coord = uv[i];
    }
    SetClip(clip);
    SDL_RenderGeometry(renderer_, texture, vertices, 4, kQuadIndices, 6);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

SoftwareCanvas::~SoftwareCanvas() { Release(); }

void SoftwareCanvas::Release() {
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  surface_ = nullptr;
}

bool SoftwareCanvas::EnsureSize(int width, int height) {
  if (surface_ && surface_->w == width && surface_->h == height) return true;
  Release();
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    log_.Error("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
               " software canvas: " + SDL_GetError());
    Release();
    return false;
  }
  drawer_ = std::make_unique<SdlDrawer>(renderer_, log_);
  return true;
}

bool SoftwareCanvas::Draw(const DrawList& list) {
  if (list.width <= 0 || list.height <= 0 || !EnsureSize(list.width, list.height)) return false;
  drawer_->Draw(list, {0, 0, list.width, list.height});
  SDL_RenderFlush(renderer_);
  return true;
}

Image SoftwareCanvas::ReadPixels() const {
  if (!renderer_) return {};
  return ReadRendererPixels(renderer_, surface_->w, surface_->h);
}

Image SoftwareCanvas::Render(const DrawList& list) { return Draw(list) ? ReadPixels() : Image{}; }

bool SoftwareCanvas::SavePng(const DrawList& list, const std::string& png_path, std::string* error) {
  Image image = Render(list);
  if (image.empty()) {
    if (error) *error = "cannot draw the frame for " + png_path;
    return false;
  }
  return EncodePng(image, png_path, error);
}

Image ReadRendererPixels(SDL_Renderer* renderer, int width, int height) {
  Image image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<size_t>(width) * height * 4);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), width * 4) != 0) return {};
  return image;
}

}  // namespace engine::backend
