/*
 * Counts a picked-up piece on the counter and then schedules the removal of its own object.
 */
#include "game/inventory/piece_get_event.h"

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/inventory/cat_piece_manager.h"

WL_REGISTER_COMPONENT(PieceGetEvent, [](auto& t) {
  t.Field("m_DestroyTime", &PieceGetEvent::m_DestroyTime);
  t.Field("m_AllPieceGetEffect", &PieceGetEvent::m_AllPieceGetEffect);
  t.Op("AddNum", &PieceGetEvent::AddNum);
});

void PieceGetEvent::AddNum() {
  CatPieceManager* counter = m_CatPieceManager.get();
  if (!counter) return;
  // Counted before the check below, so the last piece itself can start the all-pieces effect.
  counter->Add(m_No);
  if (counter->IsGetAllPiece() && m_AllPieceGetEffect) {
    engine::GameObject* effect = engine().scenes().Instantiate(*m_AllPieceGetEffect);
    effect->SetParent(&counter->game_object(), true);
  }
  engine().scenes().Destroy(&game_object(), m_DestroyTime);
}
