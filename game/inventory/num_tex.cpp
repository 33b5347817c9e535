/*
 * Shows a number by swapping the sprite of one picture, which is looked up on demand and then
 * reused for later calls.
 */
#include "game/inventory/num_tex.h"

#include "engine/core/game_object.h"
#include "engine/data/type_builder.h"

WL_REGISTER_COMPONENT(NumTex, [](auto& t) {
  t.Field("m_NumTexList", &NumTex::m_NumTexList);
  t.Op("SetNo", &NumTex::SetNo);
});

void NumTex::SetNo(int no) {
  if (!m_Render) m_Render = game_object().GetComponentInChildren<engine::SpriteRenderer>();
  if (!m_Render || no < 0 || no >= static_cast<int>(m_NumTexList.size())) return;
  m_Render->sprite = m_NumTexList[no];
}
