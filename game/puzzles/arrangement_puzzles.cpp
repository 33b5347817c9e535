/*
 * Implements two arrangement puzzles on top of GimmickBase, each keeping its arrangement as
 * numbers in m_PosList and redrawing the scene from them. The flower pots move by a timed swap
 * that UpdateSwap advances each frame, and their numbers change only when it ends. The slide box
 * changes number and height directly in the tap. Both fill m_PosList in OnFirstFrame, and IsSuc
 * compares it with the wanted order.
 */
#include "game/puzzles/arrangement_puzzles.h"

#include <utility>

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/core/countdown.h"
#include "game/puzzles/puzzle_parts.h"

WL_REGISTER_COMPONENT(GimmickFlowerPot, [](auto& t) {
  using P = GimmickFlowerPot;
  t.Inherit(GimmickBase::StaticType());
  t.template Enum<P::ePOTSTEP_LIST>({{"NONE", 0}, {"START", 1}, {"WAIT", 2}, {"END", 3}});
  t.Field("m_MiniPotList", &P::m_MiniPotList);
  t.Field("m_MiniPotSpriteList", &P::m_MiniPotSpriteList);
  t.Field("m_PotList", &P::m_PotList);
  t.Field("m_MoveTime", &P::m_MoveTime);
});

WL_REGISTER_COMPONENT(GimmickSlideBox, [](auto& t) {
  using S = GimmickSlideBox;
  t.Inherit(GimmickBase::StaticType());
  t.Field("m_ButtonList", &S::m_ButtonList);
  t.Field("m_MiniButtonList", &S::m_MiniButtonList);
  t.Field("m_MoveSe", &S::m_MoveSe);
  t.Field("m_AnsPosList", &S::m_AnsPosList);
});

namespace {

// Entry `index` of a list of sprites; none for -1 or beyond the list.
std::shared_ptr<engine::Sprite> SpriteAt(const SpriteList& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[index] : nullptr;
}

// Leaves x and z alone. A missing object is skipped, so a slider without a mirror still works.
void SetLocalY(engine::GameObject* object, float y) {
  if (!object) return;
  engine::Vec3 p = object->local_position();
  p.y = y;
  object->set_local_position(p);
}

}  // namespace

void GimmickFlowerPot::OnFirstFrame() {
  GimmickBase::OnFirstFrame();
  // All big sprites are collected before the last loop overwrites any of them. Missing pots get
  // empty entries to keep the indexes of the lists aligned.
  for (const auto& pot : m_PotList) {
    engine::SpriteRenderer* picture = pot ? pot->GetComponent<engine::SpriteRenderer>() : nullptr;
    m_RenderList.emplace_back(picture);
    m_TexList.push_back(picture ? picture->sprite : nullptr);
  }
  for (const auto& mini : m_MiniPotList) {
    m_InitPosList.push_back(IndexOfSprite(m_MiniPotSpriteList, mini ? mini->sprite.get() : nullptr));
  }
  for (size_t i = 0; i < m_PotList.size(); ++i) {
    // A big pot without a small one has no known plant.
    m_PosList.push_back(i < m_InitPosList.size() ? m_InitPosList[i] : -1);
    // If the small pots show plants 2, 0, 1, big pot 0 gets the sprite that pot 2 had in the
    // scene. Plant -1 leaves the pot without a sprite.
    if (auto* picture = m_RenderList[i].get()) picture->sprite = SpriteAt(m_TexList, m_PosList[i]);
  }
}

// A pot with plant -1 can never match its index, so it keeps the puzzle unsolved.
bool GimmickFlowerPot::IsSuc() const {
  for (size_t i = 0; i < m_PosList.size(); ++i) {
    if (m_PosList[i] != static_cast<int32_t>(i)) return false;
  }
  return true;
}

// One swap at a time: taps during a swap are ignored.
void GimmickFlowerPot::OnTap(const engine::PointerHit& hit) {
  // Not refused once solved: the success sequence, once started, runs to its end anyway.
  if (m_ePotStep != ePOTSTEP_LIST::NONE) return;
  const int index = IndexOfPart(m_PotList, hit.hit);
  if (index < 0) return;
  m_ePotStep = ePOTSTEP_LIST::START;
  m_NowIndex = index;
  // With three pots, a tap on pot 2 gives (2 + 1) % 3 = 0, the first pot.
  m_NextIndex = (index + 1) % static_cast<int>(m_PotList.size());
  PlayGimmickSe(m_TouchSe);
}

void GimmickFlowerPot::OnUpdate() {
  GimmickBase::OnUpdate();
  UpdateSwap();
}

void GimmickFlowerPot::UpdateSwap() {
  engine::GameObject* now = PartAt(m_PotList, m_NowIndex);
  engine::GameObject* next = PartAt(m_PotList, m_NextIndex);
  switch (m_ePotStep) {
    case ePOTSTEP_LIST::START:
      m_StartPos = now ? now->local_position() : engine::Vec3{};
      m_NextPos = next ? next->local_position() : engine::Vec3{};
      m_PotTime = m_MoveTime;
      m_ePotStep = ePOTSTEP_LIST::WAIT;
      return;
    case ePOTSTEP_LIST::WAIT: {
      if (CountDown(m_PotTime, engine().time().delta_time())) {
        m_ePotStep = ePOTSTEP_LIST::END;
        return;
      }
      // A swap of no length (bad data) shows at its end rather than dividing by zero.
      const float t = m_MoveTime > 0 ? 1 - m_PotTime / m_MoveTime : 1;
      // The tapped pot passes in front of the other.
      if (now) {
        engine::Vec3 p = engine::Vec3::Lerp(m_StartPos, m_NextPos, t);
        p.z = -5;
        now->set_local_position(p);
      }
      if (next) {
        engine::Vec3 p = engine::Vec3::Lerp(m_NextPos, m_StartPos, t);
        p.z = -0.1f;
        next->set_local_position(p);
      }
      return;
    }
    case ePOTSTEP_LIST::END:
      // The objects return to their own places, depth included, and only the plants trade. Pot i
      // therefore stays the i-th in the row, which the tap index and IsSuc depend on.
      if (now) now->set_local_position(m_StartPos);
      if (next) next->set_local_position(m_NextPos);
      ChangeTex(m_NowIndex, m_NextIndex);
      m_ePotStep = ePOTSTEP_LIST::NONE;
      return;
    default:
      return;
  }
}

void GimmickFlowerPot::ChangeTex(int pos1, int pos2) {
  const auto count = static_cast<int>(m_PosList.size());
  if (pos1 < 0 || pos2 < 0 || pos1 >= count || pos2 >= count) return;
  std::swap(m_PosList[pos1], m_PosList[pos2]);
  ShowPlant(pos1);
  ShowPlant(pos2);
}

void GimmickFlowerPot::ShowPlant(int pos) {
  const int32_t plant = m_PosList[pos];
  if (auto* big = PartAt(m_RenderList, pos)) big->sprite = SpriteAt(m_TexList, plant);
  if (auto* small = PartAt(m_MiniPotList, pos)) small->sprite = SpriteAt(m_MiniPotSpriteList, plant);
}

void GimmickSlideBox::OnFirstFrame() {
  GimmickBase::OnFirstFrame();
  m_PosList.assign(m_ButtonList.size(), 0);
}

// Driven by the answer list: a slider without an entry is not checked, and an entry without a
// slider must be 0 because position() returns 0 there.
bool GimmickSlideBox::IsSuc() const {
  for (size_t i = 0; i < m_AnsPosList.size(); ++i) {
    if (m_AnsPosList[i] != position(i)) return false;
  }
  return true;
}

void GimmickSlideBox::OnTap(const engine::PointerHit& hit) {
  // Once solved the sliders are locked, so a further tap cannot undo the answer.
  if (IsSuc()) return;
  const int index = IndexOfPart(m_ButtonList, hit.hit);
  // Before the first frame the sliders are not counted yet.
  if (index < 0 || static_cast<size_t>(index) >= m_PosList.size()) return;
  // From step 1 a tap gives step 2, height -0.745; from step 3 it gives 4 % 4 = 0, back at 0.555.
  const int32_t step = (m_PosList[index] + 1) % kSteps;
  m_PosList[index] = step;
  SetLocalY(PartAt(m_ButtonList, index), m_PosTable[step]);
  SetLocalY(PartAt(m_MiniButtonList, index), m_MiniPosTable[step]);
  PlayGimmickSe(m_MoveSe);
}
