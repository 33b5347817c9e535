/*
 * Each tap moves a picture one step through a ring of sprites. OnTap computes the next index,
 * SetNo stores and draws it, and the sound and events follow, so listeners that read m_NowNo
 * already see the new number.
 */
#include "game/room/touch_change_tex.h"

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/room/play_effect.h"

WL_REGISTER_COMPONENT(TouchChangeTex, [](auto& t) {
  t.Field("m_NumTexList", &TouchChangeTex::m_NumTexList);
  t.Field("m_NowNo", &TouchChangeTex::m_NowNo);
  t.Field("m_TouchSe", &TouchChangeTex::m_TouchSe);
  t.Field("m_Events", &TouchChangeTex::m_Events);
  t.Op("SetNo", &TouchChangeTex::SetNo);
});

void TouchChangeTex::OnCreate() { m_Sprite = game_object().GetComponent<engine::SpriteRenderer>(); }

void TouchChangeTex::SetNo(int no) {
  m_NowNo = no;
  if (no < 0 || no >= static_cast<int>(m_NumTexList.size())) return;
  if (m_Sprite) m_Sprite->sprite = m_NumTexList[static_cast<size_t>(no)];
}

void TouchChangeTex::OnTap(const engine::PointerHit&) {
  if (m_NumTexList.empty()) {
    engine().log().Debug("m_NumTexListにテクスチャがセットされていません");
    return;
  }
  // The remainder keeps the sign of m_NowNo: a negative value stays off the list.
  SetNo((m_NowNo + 1) % static_cast<int32_t>(m_NumTexList.size()));
  PlayEffect(m_TouchSe);
  m_Events.Invoke();
}
