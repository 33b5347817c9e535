#pragma once

#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_image.h"

// The picture that carries a text on an object: a scene picture, or a UI image where the
// text sits on a canvas. Found fresh for each swap and never kept.
class LocalizedPicture {
 public:
  // The first scene picture on `object` or below it (inactive ones included), else the
  // first UI image; empty when there is neither.
  static LocalizedPicture Find(const engine::GameObject& object);

  explicit operator bool() const { return renderer_ || image_; }
  std::shared_ptr<engine::Sprite> sprite() const;
  void set_sprite(std::shared_ptr<engine::Sprite> sprite) const;

 private:
  engine::SpriteRenderer* renderer_ = nullptr;
  engine::UiImage* image_ = nullptr;
};
