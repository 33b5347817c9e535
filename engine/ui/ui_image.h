#pragma once

#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/ui_widget.h"

namespace engine {

// A picture on a canvas, centred on its object. Without a sprite it is a plain rectangle
// in its colour.
class UiImage : public UiWidget {
 public:
  static const ComponentType& StaticType();

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void set_sprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  // Shown in place of the sprite while set, which leaves the sprite itself alone: a
  // button shows its pressed look this way.
  const std::shared_ptr<Sprite>& override_sprite() const { return override_sprite_; }
  void set_override_sprite(std::shared_ptr<Sprite> sprite) { override_sprite_ = std::move(sprite); }
  const std::shared_ptr<Sprite>& shown_sprite() const { return override_sprite_ ? override_sprite_ : sprite_; }

  Color color() const { return color_; }
  void set_color(Color color) { color_ = color; }
  // Canvas units; an axis left at 0 takes the shown sprite's size.
  Vec2 size() const { return size_; }
  void set_size(Vec2 size) { size_ = size; }
  bool raycast_target() const { return raycast_target_; }
  void set_raycast_target(bool target) { raycast_target_ = target; }
  // Share of the width drawn, from the left (a slider's fill).
  float fill_amount() const { return fill_amount_; }
  void set_fill_amount(float amount);

  Vec2 DrawnSize() const;
  // The whole picture, however much of it the fill shows.
  PointerArea area() const { return {&game_object(), CenteredRect(DrawnSize())}; }

  void Draw(const UiDrawContext& ctx) override;
  std::optional<PointerArea> pointer_area() const override;

 private:
  std::shared_ptr<Sprite> sprite_;
  std::shared_ptr<Sprite> override_sprite_;
  Color color_;
  Vec2 size_{0, 0};
  bool raycast_target_ = true;
  float fill_amount_ = 1;
};

}  // namespace engine
