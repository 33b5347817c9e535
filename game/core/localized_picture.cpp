/*
 * Find settles on one of two kinds of picture, and the getter and setter use whichever pointer is
 * set; with neither, reading gives null and writing does nothing. The pointers own nothing and do
 * not notice a destroyed component.
 */
#include "game/core/localized_picture.h"

LocalizedPicture LocalizedPicture::Find(const engine::GameObject& object) {
  LocalizedPicture picture;
  picture.renderer_ = object.GetComponentInChildren<engine::SpriteRenderer>(true);
  if (!picture.renderer_) picture.image_ = object.GetComponentInChildren<engine::UiImage>(true);
  return picture;
}

std::shared_ptr<engine::Sprite> LocalizedPicture::sprite() const {
  if (renderer_) return renderer_->sprite;
  if (image_) return image_->sprite();
  return nullptr;
}

void LocalizedPicture::set_sprite(std::shared_ptr<engine::Sprite> sprite) const {
  if (renderer_) {
    renderer_->sprite = std::move(sprite);
  } else if (image_) {
    image_->set_sprite(std::move(sprite));
  }
}
