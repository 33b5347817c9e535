/*
 * Turns taps into moves of chess pieces and compares where they stand with the target squares. A
 * tap goes first to TouchPiece, which settles which piece is held, then to TouchSquare, which puts
 * the held piece down. Both share m_NowSelectChess, which points into m_ChessDataList, so that
 * vector must not be resized while a piece is held. The outcome is each piece's m_Pos, the one
 * thing IsSuc reads.
 */
#include "game/puzzles/gimmick_chess.h"

#include "engine/data/type_builder.h"
#include "game/puzzles/puzzle_parts.h"

WL_REGISTER_RECORD(ChessData, [](auto& t) {
  t.Field("m_Object", &ChessData::m_Object);
  t.Field("m_SelObject", &ChessData::m_SelObject);
});

WL_REGISTER_COMPONENT(GimmickChess, [](auto& t) {
  using C = GimmickChess;
  t.Inherit(GimmickBase::StaticType());
  t.Field("m_ChessDataList", &C::m_ChessDataList);
  t.Field("m_PosColList", &C::m_PosColList);
  t.Field("m_AnsPosList", &C::m_AnsPosList);
  t.Field("m_SelSe", &C::m_SelSe);
  t.Field("m_MoveSe", &C::m_MoveSe);
  t.Field("m_BackObj", &C::m_BackObj);
  t.Field("m_CheckList", &C::m_CheckList);
  t.Op("CheckBoard", &C::CheckBoard);
});

namespace {

void MoveToXY(engine::GameObject* object, const engine::Vec3& pos) {
  if (!object) return;
  engine::Vec3 p = object->position();
  p.x = pos.x;
  p.y = pos.y;
  object->SetPosition(p);
}

}  // namespace

void ChessData::Init() {
  m_Pos = -1;
  if (m_Object) m_InitPos = m_Object->position();
}

void ChessData::SetSelect(bool isSelect) {
  m_IsSelect = isSelect;
  SetActiveIfAny(m_Object, !isSelect);
  SetActiveIfAny(m_SelObject, isSelect);
}

bool ChessData::IsHitCheck(const engine::GameObject* obj) const {
  return obj && (m_Object == obj || m_SelObject == obj);
}

void ChessData::SetPosition(const engine::Vec3& pos) {
  MoveToXY(m_Object.get(), pos);
  MoveToXY(m_SelObject.get(), pos);
}

void ChessData::ResetPos() {
  if (m_Object) m_Object->SetPosition(m_InitPos);
  if (m_SelObject) m_SelObject->SetPosition(m_InitPos);
  m_Pos = -1;
  SetSelect(false);
}

// The start places are taken on creation, which comes before any tap or disabling can.
void GimmickChess::OnCreate() {
  for (ChessData& piece : m_ChessDataList) piece.Init();
}

// Piece i must stand on square m_AnsPosList[i]; a target of -1 asks for a piece still off the
// board. With targets {4, -1}, piece 0 on square 4 and piece 1 at its start solve it.
bool GimmickChess::IsSuc() const {
  for (size_t i = 0; i < m_AnsPosList.size(); ++i) {
    // A piece the list lacks is never put down.
    const int32_t pos = i < m_ChessDataList.size() ? m_ChessDataList[i].m_Pos : -1;
    if (pos != m_AnsPosList[i]) return false;
  }
  return true;
}

void GimmickChess::CheckBoard() {
  for (const auto& object : m_CheckList) {
    if (!IsShown(object)) return;
  }
  SetActiveIfAny(m_BackObj, false);
}

void GimmickChess::OnTap(const engine::PointerHit& hit) {
  // Freezes a solved board, so a further tap cannot take the answer apart during the success wait.
  if (IsSuc()) return;
  TouchPiece(hit.hit);
  TouchSquare(hit.hit);
}

void GimmickChess::TouchPiece(const engine::GameObject* hit) {
  for (ChessData& piece : m_ChessDataList) {
    if (!piece.IsHitCheck(hit)) continue;
    // The old pick is dropped before the new one is marked, so two pieces are not highlighted
    // together. A second tap on the held piece skips this and leaves its m_Pos as it was.
    if (m_NowSelectChess && m_NowSelectChess != &piece) m_NowSelectChess->SetSelect(false);
    if (piece.m_IsSelect) {
      m_NowSelectChess = nullptr;
      PlayGimmickSe(m_MoveSe);
    } else {
      m_NowSelectChess = &piece;
      PlayGimmickSe(m_SelSe);
    }
    piece.SetSelect(!piece.m_IsSelect);
    return;
  }
}

void GimmickChess::TouchSquare(const engine::GameObject* hit) {
  const int square = IndexOfPart(m_PosColList, hit);
  if (square < 0 || !m_NowSelectChess) return;
  m_NowSelectChess->m_Pos = square;
  m_NowSelectChess->SetPosition(m_PosColList[square]->position());
  m_NowSelectChess->SetSelect(false);
  m_NowSelectChess = nullptr;
  PlayGimmickSe(m_MoveSe);
}

void GimmickChess::OnDisable() {
  for (ChessData& piece : m_ChessDataList) piece.ResetPos();
  m_NowSelectChess = nullptr;
}
