/*
 * Each Add places a picture, raises the count and refreshes the digits. The total also decides
 * which picture piece 3 gets, so SetMax has to come before the pieces of a five-piece stage are
 * added.
 */
#include "game/inventory/cat_piece_manager.h"

#include "engine/data/type_builder.h"
#include "engine/engine.h"

WL_REGISTER_COMPONENT(CatPieceManager, [](auto& t) {
  t.Field("m_Max", &CatPieceManager::m_Max);
  t.Field("m_NowNum", &CatPieceManager::m_NowNum);
  t.Field("m_CatBase", &CatPieceManager::m_CatBase);
  t.Field("m_PieceList", &CatPieceManager::m_PieceList);
  t.Field("m_Piece4", &CatPieceManager::m_Piece4);
  t.Field("m_MaxPieceNum", &CatPieceManager::m_MaxPieceNum);
  t.Field("m_NowPieceNum", &CatPieceManager::m_NowPieceNum);
  t.Op("Add", &CatPieceManager::Add);
  t.Op("SetMax", &CatPieceManager::SetMax);
  t.Op("SetNumMax", &CatPieceManager::SetNumMax);
});

void CatPieceManager::Add(int no) {
  const engine::GameObject* prefab = nullptr;
  if (no == 3 && m_Max == 5) {
    prefab = m_Piece4.get();
  } else if (no >= 0 && no < static_cast<int>(m_PieceList.size())) {
    prefab = m_PieceList[no].get();
  }
  // A missing picture is a scene error; the piece still counts, so the stage can go on.
  if (prefab) {
    engine::GameObject* piece = engine().scenes().Instantiate(*prefab);
    if (m_CatBase) piece->SetParent(m_CatBase.get(), true);
    engine::Vec3 local = piece->local_position();
    // Set after the parenting, so the depth is relative to the silhouette when there is one; x and
    // y stay as they are.
    local.z = -0.2f;
    piece->set_local_position(local);
  }
  // IsGetAllPiece compares for equality, so it holds only while the count is exactly the total.
  m_NowNum += 1;
  if (m_NowPieceNum) m_NowPieceNum->SetNo(m_NowNum);
}

void CatPieceManager::SetMax(int num) {
  m_Max = num;
  if (m_MaxPieceNum) m_MaxPieceNum->SetNo(num);
}

// Builds on the present count without resetting it: from 0 with a total of 5, pieces 0 to 4 bring
// it to 5.
void CatPieceManager::SetNumMax() {
  for (int no = 0; no < m_Max; ++no) Add(no);
}
