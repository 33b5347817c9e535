/*
 * Draws a list of quads through an SDL renderer, onto a window or a surface in memory.
 * SdlDrawer::Draw drops the textures of gone pictures, finds the last quad that hides those before
 * it, has new pictures from there on decoded in parallel, then scales, cuts and draws the quads in
 * list order. Textures are cached by picture address, with a weak reference to tell a reused
 * address apart. SoftwareCanvas bundles a surface, its renderer and a drawer to draw frames at
 * their own size and read them back as RGBA.
 */
#include "engine/backend/sdl_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/image_codec.h"
#include "engine/backend/quad_clip.h"
#include "engine/core/math.h"

namespace engine::backend {

namespace {

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round(float value) { return static_cast<int>(std::lround(value)); }

// SDL's software blending is quickest on this layout; the software canvas and its
// textures use it and pixels are read back as RGBA. A graphics card takes RGBA as it is.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

// A clipped quad as a fan of triangles from its first corner; a whole quad is the two
// triangles over top-left, top-right, bottom-right and bottom-left.
constexpr int kFanIndices[3 * (kMaxClippedVertices - 2)] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6, 0, 6, 7};

// A failed query counts as not software, which makes MakeTexture choose the RGBA upload.
bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, Log& log)
    : renderer_(renderer), log_(log), software_(IsSoftware(renderer)) {}

// Has to run while the renderer still exists, since destroying a renderer frees its textures too.
SdlDrawer::~SdlDrawer() {
  for (auto& [key, cached] : textures_) {
    if (cached.texture) SDL_DestroyTexture(cached.texture);
  }
}

// The cache holds pictures weakly, so it does not keep them alive; an expired reference marks a
// texture that can go. erase returns the next entry, which keeps the walk valid.
void SdlDrawer::DropTexturesOfGonePictures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.image.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// Finds or makes the cache entry for a picture. Returns null when it has neither a texture nor a
// solid colour. The result points into textures_, so use it before the cache is changed again.
const SdlDrawer::CachedTexture* SdlDrawer::TextureFor(const std::shared_ptr<const Image>& image) {
  auto it = textures_.find(image.get());
  if (it != textures_.end()) {
    // A new picture may sit where a gone one was: the same address is not the same picture.
    const auto& known = it->second.image;
    // Neither owner ordering before the other means both share one owner, which is the same
    // picture. This works even when the old one has expired.
    if (known.owner_before(image) || image.owner_before(known)) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      textures_.erase(it);
      it = textures_.end();
    }
  }
  // A picture that cannot be shown is reported once and then left out.
  if (it == textures_.end()) it = textures_.emplace(image.get(), MakeTexture(image)).first;
  const CachedTexture& cached = it->second;
  return cached.texture || cached.solid ? &cached : nullptr;
}

SdlDrawer::CachedTexture SdlDrawer::MakeTexture(const std::shared_ptr<const Image>& picture) {
  const Image& image = *picture;
  CachedTexture cached;
  cached.image = picture;
  // May decode the file here, unless DecodeNewPictures has already had it done.
  const std::vector<std::uint8_t>& pixels = image.pixels();
  const int pitch = image.width * 4;
  // RGBA takes 4 bytes a pixel, so a 100x50 picture must have 20000. Any other size counts as a
  // failed decode, and the entry without a texture keeps the warning from repeating each frame.
  if (pixels.size() != static_cast<size_t>(pitch) * image.height) {
    log_.Warning("picture not shown: " + image.decode_error());
    return cached;
  }
  // Compares each byte with the same channel of the first pixel: byte 6 with byte 2. If all match,
  // the picture is one colour and needs no texture.
  if (std::all_of(pixels.begin(), pixels.end(),
                  [&, i = size_t{0}](std::uint8_t channel) mutable { return channel == pixels[i++ % 4]; })) {
    cached.solid = true;
    // Copied before the release below, after which `pixels` must not be read.
    cached.solid_color = {pixels[0] / 255.0f, pixels[1] / 255.0f, pixels[2] / 255.0f, pixels[3] / 255.0f};
    image.ReleasePixels();
    return cached;
  }
  cached.opaque = true;
  // Stops at the first alpha below 255; an opaque picture can be drawn without blending.
  for (size_t alpha = 3; alpha < pixels.size() && cached.opaque; alpha += 4) cached.opaque = pixels[alpha] == 255;
  // In software the texture is plain memory: converted straight into it. A card is handed
  // the RGBA as it is.
  SDL_Texture* texture =
      software_ ? SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STREAMING, image.width, image.height)
                : SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width,
                                    image.height);
  if (!texture) {
    log_.Warning("cannot make a " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                 " texture: " + SDL_GetError());
    return cached;
  }
  void* target = nullptr;
  int target_pitch = 0;
  if (!software_) {
    SDL_UpdateTexture(texture, nullptr, pixels.data(), pitch);
  } else if (SDL_LockTexture(texture, nullptr, &target, &target_pitch) == 0) {
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, pixels.data(), pitch, kPixelFormat, target,
                      target_pitch);
    SDL_UnlockTexture(texture);
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  // The texture holds them now; a picture read from a file can be decoded again if needed.
  image.ReleasePixels();
  cached.texture = texture;
  return cached;
}

// Gathers pictures from quad `first` on that still need decoding and have no cache entry, so that
// MakeTexture finds their pixels ready.
void SdlDrawer::DecodeNewPictures(const DrawList& list, size_t first) {
  std::vector<const Image*> waiting;
  for (size_t i = first; i < list.quads.size(); ++i) {
    const DrawQuad& quad = list.quads[i];
    if (quad.image && quad.image->needs_decoding() && !textures_.count(quad.image.get())) {
      waiting.push_back(quad.image.get());
    }
  }
  // Sorting puts repeats side by side for unique to remove: a picture used by ten quads is decoded
  // once.
  std::sort(waiting.begin(), waiting.end());
  waiting.erase(std::unique(waiting.begin(), waiting.end()), waiting.end());
  DecodeInParallel(waiting);
}

// Walks back from the last quad to one that is opaque and covers the whole canvas. Whatever comes
// before it would be painted over: with such a background at index 4 of 10, drawing starts at 4.
// Returns 0 when there is none, so everything is drawn.
size_t SdlDrawer::FirstShownQuad(const DrawList& list) {
  const float w = static_cast<float>(list.width), h = static_cast<float>(list.height);
  for (size_t i = list.quads.size(); i-- > 0;) {
    const DrawQuad& quad = list.quads[i];
    const auto& [tl, tr, br, bl] = quad.corners;
    // Only an upright, unclipped quad with full alpha qualifies. min and max allow for a mirrored
    // one, whose left corners lie on the right.
    const bool covers = !quad.clipped && ChannelByte(quad.color.a) == 255 && tl.y == tr.y && tr.x == br.x &&
                        br.y == bl.y && bl.x == tl.x && std::min(tl.x, tr.x) <= 0 && std::max(tl.x, tr.x) >= w &&
                        std::min(tl.y, bl.y) <= 0 && std::max(tl.y, bl.y) >= h;
    if (!covers || !quad.image || quad.image->empty()) continue;
    // Opacity is known only from the pixels, so a covering picture gets its texture here, ahead of
    // the parallel decoding.
    const CachedTexture* cached = TextureFor(quad.image);
    if (cached && (cached->opaque || (cached->solid && cached->solid_color.a >= 1))) return i;
  }
  return 0;
}

// Skips the SDL call when consecutive quads share a clip. This holds only while current_clip_
// matches the renderer, so Draw resets both at its start.
void SdlDrawer::SetClip(const SDL_Rect& clip) {
  if (SDL_RectEquals(&clip, &current_clip_)) return;
  SDL_RenderSetClipRect(renderer_, &clip);
  current_clip_ = clip;
}

void SdlDrawer::Draw(const DrawList& list, const SDL_Rect& viewport) {
  DropTexturesOfGonePictures();
  // Comes before decoding, so that pictures hidden behind a full cover are not decoded for this
  // frame.
  const size_t first_shown = FirstShownQuad(list);
  DecodeNewPictures(list, first_shown);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // A size no real clip has, so the first SetClip reaches SDL.
  current_clip_ = {0, 0, -1, -1};
  // The clear colour replaces what is there, alpha included, rather than blending.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, ChannelByte(list.clear.r), ChannelByte(list.clear.g), ChannelByte(list.clear.b),
                         ChannelByte(list.clear.a));
  SDL_RenderFillRect(renderer_, &viewport);
  // The viewport is already filled, so a frame without a size still shows its clear colour.
  // Returning here also avoids dividing by zero below.
  if (list.width <= 0 || list.height <= 0 || viewport.w <= 0 || viewport.h <= 0) return;

  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const float sx = static_cast<float>(viewport.w) / static_cast<float>(list.width);
  const float sy = static_cast<float>(viewport.h) / static_cast<float>(list.height);
  for (size_t i = first_shown; i < list.quads.size(); ++i) {
    const DrawQuad& quad = list.quads[i];
    SDL_Rect clip = viewport;
    if (quad.clipped) {
      // An empty clip rectangle would switch clipping off in SDL: it hides the quad instead.
      if (quad.clip.w <= 0 || quad.clip.h <= 0) continue;
      // Both edges are rounded and then subtracted, so neighbouring clips meet without a gap. At
      // scale 1.5, clips 1 to 2 and 2 to 3 become 2 to 3 and 3 to 5.
      int left = viewport.x + Round(quad.clip.x * sx), top = viewport.y + Round(quad.clip.y * sy);
      SDL_Rect wanted{left, top, viewport.x + Round((quad.clip.x + quad.clip.w) * sx) - left,
                      viewport.y + Round((quad.clip.y + quad.clip.h) * sy) - top};
      if (!SDL_IntersectRect(&viewport, &wanted, &clip)) continue;
    }
    SDL_Texture* texture = nullptr;
    Color tint = quad.color;
    bool opaque = false;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (quad.image) {
      if (quad.image->empty()) continue;
      const CachedTexture* cached = TextureFor(quad.image);
      if (!cached) continue;
      if (cached->solid) {
        const Color& c = cached->solid_color;
        // A one-colour picture becomes a plain quad: its colour is multiplied into the tint, so
        // alpha 0.5 on 0.5 gives 0.25.
        tint = {tint.r * c.r, tint.g * c.g, tint.b * c.b, tint.a * c.a};
      } else {
        texture = cached->texture;
        opaque = cached->opaque;
        const float w = static_cast<float>(quad.image->width), h = static_cast<float>(quad.image->height);
        // Texture coordinates are fractions of the picture: source x 32 in a width of 128 gives
        // 0.25.
        u0 = quad.source.x / w;
        v0 = quad.source.y / h;
        u1 = (quad.source.x + quad.source.w) / w;
        v1 = (quad.source.y + quad.source.h) / h;
      }
    }
    const SDL_Color color{ChannelByte(tint.r), ChannelByte(tint.g), ChannelByte(tint.b), ChannelByte(tint.a)};
    if (color.a == 0) continue;
    // Set for each quad because the texture is shared: one quad may draw it at full alpha and the
    // next faded.
    if (texture) SDL_SetTextureBlendMode(texture, opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex corners[4];
    for (int i = 0; i < 4; ++i) {
      corners[i].position = {viewport.x + quad.corners[i].x * sx, viewport.y + quad.corners[i].y * sy};
      corners[i].color = color;
      corners[i].tex_coord = uv[i];
    }
    SDL_Vertex clipped[kMaxClippedVertices];
    // A size of 0 x 0 tells CutQuad that there are no texels to align the cut with.
    const SDL_FPoint texels = texture ? SDL_FPoint{static_cast<float>(quad.image->width),
                                                      static_cast<float>(quad.image->height)}
                                         : SDL_FPoint{0, 0};
    const int count = CutQuad(corners, clip, texels, clipped);
    if (count == 0) continue;
    SetClip(clip);
    // A fan of n corners has n - 2 triangles: 4 corners use 6 indices, and the limit of 8 uses all
    // 18.
    SDL_RenderGeometry(renderer_, texture, clipped, count, kFanIndices, 3 * (count - 2));
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

SoftwareCanvas::~SoftwareCanvas() { Release(); }

// Frees the textures, then the renderer, then the surface it draws into. The pointers are cleared
// so that a second call does nothing.
void SoftwareCanvas::Release() {
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  surface_ = nullptr;
}

// Keeps the canvas while the size stays the same, and with it the cached textures; another size
// starts afresh.
bool SoftwareCanvas::EnsureSize(int width, int height) {
  if (surface_ && surface_->w == width && surface_->h == height) return true;
  Release();
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  // Release left renderer_ null, so this one check catches a failed surface as well as a failed
  // renderer.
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
  // The viewport equals the frame's size, so the scale is 1.
  drawer_->Draw(list, {0, 0, list.width, list.height});
  // SDL may still be holding batched commands; this carries them out on the surface.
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
  // Empty stands for a failed draw as well as a failed read.
  if (image.empty()) {
    if (error) *error = "cannot draw the frame for " + png_path;
    return false;
  }
  return EncodePng(image, png_path, error);
}

// `width` and `height` must match the renderer's output: the null rectangle reads all of it, into
// a buffer sized from them. 1080x1920 takes 8294400 bytes. A failed read gives an empty image.
Image ReadRendererPixels(SDL_Renderer* renderer, int width, int height) {
  Image image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<size_t>(width) * height * 4);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), width * 4) != 0) return {};
  return image;
}

}  // namespace engine::backend
