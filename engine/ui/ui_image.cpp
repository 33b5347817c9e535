/*
 * Draws a sprite or a plain coloured rectangle, cut to the fill share, and offers its full area to
 * presses. Drawing and the pointer area both take their size from DrawnSize, so they agree except
 * for the fill.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>

#include "engine/data/type_builder.h"

namespace engine {

WL_REGISTER_COMPONENT(UiImage, [](auto& t) {
  t.Field("sprite", &UiImage::sprite_);
  t.Field("color", &UiImage::color_);
  t.Field("size", &UiImage::size_);
  t.Field("raycastTarget", &UiImage::raycast_target_);
  t.Field("fillAmount", &UiImage::fill_amount_);
});

void UiImage::set_fill_amount(float amount) { fill_amount_ = ClampFinite(amount, 0.0f, 1.0f); }

Vec2 UiImage::DrawnSize() const {
  const Sprite* sprite = shown_sprite().get();
  Vec2 size = size_;
  if (size.x == 0 && sprite) size.x = sprite->world_width();
  if (size.y == 0 && sprite) size.y = sprite->world_height();
  return size;
}

void UiImage::Draw(const UiDrawContext& ctx) {
  Vec2 size = DrawnSize();
  // Clamped again, since the registered field is the bare member and does not pass the setter.
  float fill = ClampFinite(fill_amount_, 0.0f, 1.0f);
  if (size.x == 0 || size.y == 0 || fill == 0) return;
  Rect local = CenteredRect(size);
  // The source shrinks by the same share below, so the picture is cut, not squeezed: at 0.25 an
  // image from -2 to 2 covers -2 to -1.
  local.w *= fill;
  const Sprite* sprite = shown_sprite().get();
  if (!sprite || !sprite->image) {
    ctx.AddQuad(game_object(), local, nullptr, {}, color_);
    return;
  }
  Rect source = sprite->rect;
  source.w *= fill;
  ctx.AddQuad(game_object(), local, sprite->image, source, color_);
}

std::optional<PointerArea> UiImage::pointer_area() const {
  if (!raycast_target_) return std::nullopt;
  return area();
}

}  // namespace engine
