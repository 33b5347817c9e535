/*
 * Registers the fields that data can set on sprite renderers and masks, and works out the size a
 * picture is drawn at.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/data/type_builder.h"

namespace engine {

WL_REGISTER_COMPONENT(SpriteRenderer, [](auto& t) {
  t.template Enum<MaskInteraction>({{"None", 0}, {"VisibleInsideMask", 1}});
  t.Field("sprite", &SpriteRenderer::sprite);
  t.Field("color", &SpriteRenderer::color);
  t.Field("sortingOrder", &SpriteRenderer::sorting_order);
  t.Field("maskInteraction", &SpriteRenderer::mask_interaction);
  t.Field("size", &SpriteRenderer::size);
  t.Op("SetSortingOrder", &SpriteRenderer::SetSortingOrder);
});

WL_REGISTER_COMPONENT(SpriteMask, [](auto& t) {
  t.Field("size", &SpriteMask::size);
  t.Field("offset", &SpriteMask::offset);
});

// Each axis is settled separately: size {2, 0} with a 192x96 sprite at 192 pixels per unit gives
// {2, 0.5}. Without a sprite, a 0 stays 0.
Vec2 SpriteRenderer::DrawnSize() const {
  Vec2 drawn = size;
  if (drawn.x == 0 && sprite) drawn.x = sprite->world_width();
  if (drawn.y == 0 && sprite) drawn.y = sprite->world_height();
  return drawn;
}

}  // namespace engine
