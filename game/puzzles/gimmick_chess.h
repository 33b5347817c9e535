#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/puzzles/gimmick_base.h"
#include "game/room/object_lists.h"

namespace engine {
class RecordType;
}

// One piece of the chess puzzle: a normal and a highlighted picture (both tappable, one
// shown at a time), whether it is picked up and the square it stands on.
class ChessData {
 public:
  static const engine::RecordType& StaticRecord();

  // Remembers where the piece starts, off the board.
  void Init();
  // Shows the highlighted picture exactly while selected.
  void SetSelect(bool isSelect);
  bool IsHitCheck(const engine::GameObject* obj) const;
  // Both pictures to the X and Y of `pos`; their depth stays.
  void SetPosition(const engine::Vec3& pos);
  // Back to the start, off the board, not selected.
  void ResetPos();

  // Scene data.
  engine::Ref<engine::GameObject> m_Object;
  engine::Ref<engine::GameObject> m_SelObject;

  bool m_IsSelect = false;
  int32_t m_Pos = -1;  // square index; -1 while on its start place

 private:
  engine::Vec3 m_InitPos;  // world position of m_Object at the start
};

// A board on which pieces must be put on given squares: tap a piece to pick it up, tap a
// square to put it there. No chess rules: any piece goes anywhere, squares may hold
// several. Leaving the view puts every piece back.
class GimmickChess : public GimmickBase {
 public:
  static const engine::ComponentType& StaticType();

  // For the scene: hides m_BackObj once every object of m_CheckList is shown.
  void CheckBoard();

  const ChessData* now_select_chess() const { return m_NowSelectChess; }

  // Scene data.
  std::vector<ChessData> m_ChessDataList;
  ObjectList m_PosColList;            // the squares' tap areas; index = square number
  std::vector<int32_t> m_AnsPosList;  // target square of each piece
  std::shared_ptr<engine::AudioClip> m_SelSe;
  std::shared_ptr<engine::AudioClip> m_MoveSe;
  engine::Ref<engine::GameObject> m_BackObj;
  ObjectList m_CheckList;

 protected:
  bool IsSuc() const override;
  void OnCreate() override;
  void OnDisable() override;
  void OnTap(const engine::PointerHit& hit) override;

 private:
  // The piece scan of a tap: picks a piece up, swaps the pick or puts it back.
  void TouchPiece(const engine::GameObject* hit);
  // The square scan of a tap: puts the picked-up piece on the square.
  void TouchSquare(const engine::GameObject* hit);

  // The one selected entry of m_ChessDataList, or none.
  ChessData* m_NowSelectChess = nullptr;
};
