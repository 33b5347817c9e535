#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/inventory/num_tex.h"

// The stage's collected cat pieces: each one counted is put onto the cat silhouette, and
// two digits show the number collected and the stage's total.
class CatPieceManager : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  // Puts piece `no` (0 to 4) on the silhouette and counts it. Neither repeats nor the
  // total are checked: every call adds a picture and one to the count.
  void Add(int no);
  void SetMax(int num);
  // Adds every piece of the stage, in order (a bonus stage starts with all of them).
  void SetNumMax();
  bool IsGetAllPiece() const { return m_Max == m_NowNum; }
  bool IsGetLast1Piece() const { return m_Max == m_NowNum + 1; }

  int32_t m_Max = 0;
  int32_t m_NowNum = 0;
  engine::Ref<engine::GameObject> m_CatBase;
  // Piece templates by number, each placed where it belongs on the silhouette.
  std::vector<engine::Ref<engine::GameObject>> m_PieceList;
  // Piece number 3 of a stage with five pieces.
  engine::Ref<engine::GameObject> m_Piece4;
  engine::Ref<NumTex> m_MaxPieceNum;
  engine::Ref<NumTex> m_NowPieceNum;
};
