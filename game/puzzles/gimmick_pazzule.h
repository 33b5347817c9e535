#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/puzzles/gimmick_base.h"
#include "game/room/object_lists.h"

// The eight-tile sliding puzzle on a 3 x 3 board. A tapped tile next to the empty cell
// slides into it; the cell objects themselves never move for good: the sliding one is
// animated, snapped back and all pictures are redrawn from the board. Two further sets
// of nine pictures mirror the board. Solved when tiles 0 to 7 lie in reading order.
class GimmickPazzule : public GimmickBase {
 public:
  static const engine::ComponentType& StaticType();

  enum class ePZLSTEP_LIST : int32_t { NONE = 0, START = 1, WAIT = 2, END = 3 };
  // The order in which the neighbours of a cell are searched for the empty cell.
  enum class eDIR_LIST : int32_t { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3, MAX = 4 };

  static constexpr int kSize = 3;
  static constexpr int kCells = kSize * kSize;
  static constexpr int kEmpty = -1;

  ePZLSTEP_LIST slide_step() const { return m_ePazzuleStep; }
  // The tile number in cell `index` (reading order), kEmpty for the empty cell.
  int tile(int index) const { return m_PosList[index / kSize][index % kSize]; }

  // Scene data.
  ObjectList m_PazzuleList;     // the nine cells in reading order, each with a picture
  SpriteList m_SpriteList;      // tile v shows entry v
  PictureList m_InitList;       // first mirror, cell by cell
  PictureList m_MiniInitList;   // second (small) mirror, cell by cell
  SpriteList m_InitSpriteList;  // starting layout: the picture of the tile in cell k
  float m_MoveTime = 0;
  std::shared_ptr<engine::AudioClip> m_MoveSe;
  engine::Ref<engine::GameObject> m_ResetButton;

 protected:
  bool IsSuc() const override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnTap(const engine::PointerHit& hit) override;

 private:
  using Board = std::array<std::array<int32_t, kSize>, kSize>;
  static constexpr Board kSolved = {{{0, 1, 2}, {3, 4, 5}, {6, 7, kEmpty}}};

  // The starting layout with the empty cell bottom right, redrawn.
  void InitPazzule();
  // The empty cell next to `pos`, or -1.
  int CheckNextPos(int pos) const;
  // Moves the tile of cell `pos` into the empty cell next to it.
  void ChangePos(int pos);
  // Redraws the cells and both mirrors from the board.
  void ChangeTex();
  int GetTouchPos(const engine::GameObject* obj) const;
  void UpdateSlide();

  ePZLSTEP_LIST m_ePazzuleStep = ePZLSTEP_LIST::NONE;
  int32_t m_NowIndex = 0;
  engine::Vec3 m_StartPos;
  engine::Vec3 m_NextPos;
  float m_PazzuleTime = 0;
  PictureList m_RendererList;
  Board m_PosList = kSolved;
};
