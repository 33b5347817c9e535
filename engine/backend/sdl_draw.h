#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/image.h"

namespace engine::backend {

// Draws DrawLists on one SDL renderer, window or software surface alike, so a screenshot
// shows what the window shows. Each picture becomes a texture once (the pictures a frame
// shows first are decoded side by side), and the texture goes when the picture is gone.
class SdlDrawer {
 public:
  SdlDrawer(SDL_Renderer* renderer, Log& log);
  ~SdlDrawer();
  SdlDrawer(const SdlDrawer&) = delete;
  SdlDrawer& operator=(const SdlDrawer&) = delete;

  // Fills `viewport` with the list's clear colour and draws its quads, the list's
  // width x height pixels scaled onto the viewport. Nothing lands outside the viewport.
  void Draw(const DrawList& list, const SDL_Rect& viewport);

  size_t texture_count() const { return textures_.size(); }

 private:
  struct CachedTexture {
    std::weak_ptr<const Image> image;
    SDL_Texture* texture = nullptr;
    // A picture of one colour throughout (the fade overlay) is drawn as a plain quad of
    // that colour: in software far quicker than stretching a picture over the screen.
    bool solid = false;
    Color solid_color;
    // Without a see-through pixel the picture is copied rather than blended when drawn
    // untinted: in software several times quicker for the full-screen backdrops.
    bool opaque = false;
  };

  // nullptr when the picture cannot be shown.
  const CachedTexture* TextureFor(const std::shared_ptr<const Image>& image);
  CachedTexture MakeTexture(const std::shared_ptr<const Image>& image);
  // Decodes the pictures of quads[first...] that have no texture yet, side by side.
  void DecodeNewPictures(const DrawList& list, size_t first);
  // Everything under the last opaque picture that covers the whole frame is hidden: the
  // index to start drawing at.
  size_t FirstShownQuad(const DrawList& list);
  void DropTexturesOfGonePictures();
  void SetClip(const SDL_Rect& clip);

  SDL_Renderer* renderer_;
  Log& log_;
  bool software_;
  // A picture that could not be made a texture has a nullptr texture and is not solid.
  std::unordered_map<const Image*, CachedTexture> textures_;
  SDL_Rect current_clip_{0, 0, -1, -1};
};

// A software render target of any size: draws DrawLists into memory and hands back the
// pixels. Screenshots of both backends and the headless frames come from here.
class SoftwareCanvas {
 public:
  explicit SoftwareCanvas(Log& log) : log_(log) {}
  ~SoftwareCanvas();
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  // Draws the list on a surface of its own width x height. False when that fails.
  bool Draw(const DrawList& list);
  // The pixels of the last drawn list.
  Image ReadPixels() const;
  // Draw and ReadPixels; an empty picture when drawing fails.
  Image Render(const DrawList& list);
  // Render and write the picture as a PNG.
  bool SavePng(const DrawList& list, const std::string& png_path, std::string* error);

 private:
  bool EnsureSize(int width, int height);
  void Release();

  Log& log_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDrawer> drawer_;
};

// The pixels of a renderer's current target (before it is presented), as RGBA.
Image ReadRendererPixels(SDL_Renderer* renderer, int width, int height);

}  // namespace engine::backend
