#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "game/puzzles/gimmick_base.h"
#include "game/room/object_lists.h"

// A row of plant pots. Tapping a pot swaps its plant with the next pot's (the last with
// the first) while the two cross over. The plants start as a row of small pots in another
// view shows them, and that row keeps mirroring the big one. Plant i is the one pot i
// shows in the scene; solved when every pot holds its own plant again.
class GimmickFlowerPot : public GimmickBase {
 public:
  static const engine::ComponentType& StaticType();

  enum class ePOTSTEP_LIST : int32_t { NONE = 0, START = 1, WAIT = 2, END = 3 };

  ePOTSTEP_LIST pot_step() const { return m_ePotStep; }
  // The plant number pot `index` holds now; -1 for none.
  int plant(size_t index) const { return index < m_PosList.size() ? m_PosList[index] : -1; }

  // Scene data.
  PictureList m_MiniPotList;       // the small pots, one per big pot, same order
  SpriteList m_MiniPotSpriteList;  // the small picture of plant k is entry k
  ObjectList m_PotList;            // the big pots in row order, each with a picture
  float m_MoveTime = 0;

 protected:
  bool IsSuc() const override;
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnTap(const engine::PointerHit& hit) override;

 private:
  // Swaps the plants of two pots and redraws both rows at those places.
  void ChangeTex(int pos1, int pos2);
  void ShowPlant(int pos);
  void UpdateSwap();

  std::vector<int32_t> m_InitPosList;
  SpriteList m_TexList;  // the big picture of plant k is entry k
  PictureList m_RenderList;
  std::vector<int32_t> m_PosList;
  ePOTSTEP_LIST m_ePotStep = ePOTSTEP_LIST::NONE;
  int32_t m_NowIndex = 0;
  int32_t m_NextIndex = 0;
  engine::Vec3 m_StartPos;
  engine::Vec3 m_NextPos;
  float m_PotTime = 0;
};

// Sliders that each move through four fixed heights, one step down per tap and from the
// lowest back to the top, with a row of small mirror sliders. Every slider starts at the
// top step (the scene places it there). Solved when the sliders stand as the answer says.
class GimmickSlideBox : public GimmickBase {
 public:
  static const engine::ComponentType& StaticType();

  static constexpr int kSteps = 4;

  // The height step slider `index` is at.
  int position(size_t index) const { return index < m_PosList.size() ? m_PosList[index] : 0; }

  // Scene data.
  ObjectList m_ButtonList;
  ObjectList m_MiniButtonList;  // same order and count as m_ButtonList
  std::shared_ptr<engine::AudioClip> m_MoveSe;
  std::vector<int32_t> m_AnsPosList;  // target step of each slider, 0 to 3

 protected:
  bool IsSuc() const override;
  void OnFirstFrame() override;
  void OnTap(const engine::PointerHit& hit) override;

 private:
  std::vector<int32_t> m_PosList;
  // Local heights of a slider and of a mirror slider at steps 0 to 3.
  static constexpr std::array<float, kSteps> m_PosTable = {0.555f, -0.095f, -0.745f, -1.395f};
  static constexpr std::array<float, kSteps> m_MiniPosTable = {-0.85f, -1.23f, -1.61f, -2.0f};
};
