/*
 * Runs a sliding puzzle whose truth is the number board m_PosList; the pictures are only drawn
 * from it. A tap merely notes the cell and sets START, and UpdateSlide then carries the move
 * through START, WAIT and END, one step per frame at most. The board changes in END, so IsSuc can
 * turn true only once the slide has finished. Taps are refused until the step is NONE again,
 * because the slide relies on m_NowIndex and the board staying put.
 */
#include "game/puzzles/gimmick_pazzule.h"

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/core/commondata.h"
#include "game/core/countdown.h"
#include "game/puzzles/puzzle_parts.h"

WL_REGISTER_COMPONENT(GimmickPazzule, [](auto& t) {
  using P = GimmickPazzule;
  t.Inherit(GimmickBase::StaticType());
  t.template Enum<P::ePZLSTEP_LIST>({{"NONE", 0}, {"START", 1}, {"WAIT", 2}, {"END", 3}});
  t.template Enum<P::eDIR_LIST>({{"UP", 0}, {"DOWN", 1}, {"LEFT", 2}, {"RIGHT", 3}, {"MAX", 4}});
  t.Field("m_PazzuleList", &P::m_PazzuleList);
  t.Field("m_SpriteList", &P::m_SpriteList);
  t.Field("m_InitList", &P::m_InitList);
  t.Field("m_MiniInitList", &P::m_MiniInitList);
  t.Field("m_InitSpriteList", &P::m_InitSpriteList);
  t.Field("m_MoveTime", &P::m_MoveTime);
  t.Field("m_MoveSe", &P::m_MoveSe);
  t.Field("m_ResetButton", &P::m_ResetButton);
});

namespace {

// Row and column steps of eDIR_LIST UP, DOWN, LEFT, RIGHT.
constexpr int kDirRow[] = {-1, 1, 0, 0};
constexpr int kDirCol[] = {0, 0, -1, 1};

void ShowPicture(engine::SpriteRenderer* picture, const std::shared_ptr<engine::Sprite>& sprite) {
  if (picture) picture->sprite = sprite;
}

}  // namespace

void GimmickPazzule::OnCreate() {
  for (const auto& cell : m_PazzuleList) {
    // A cell without a picture still adds a null entry, so index i means the same cell here as in
    // m_PazzuleList.
    m_RendererList.emplace_back(cell ? cell->GetComponent<engine::SpriteRenderer>() : nullptr);
  }
  if (CommonData* data = FindCommonData(engine())) data->ChangeSpriteTex("Textures/icon/", m_ResetButton.get());
}

void GimmickPazzule::OnFirstFrame() {
  GimmickBase::OnFirstFrame();
  InitPazzule();
}

void GimmickPazzule::InitPazzule() {
  // Cells the layout leaves out keep the solved tile, so a reset always gives the start.
  m_PosList = kSolved;
  for (size_t k = 0; k < m_InitSpriteList.size() && k < kCells; ++k) {
    // Entry k goes to row k / 3, column k % 3: k = 5 fills row 1, column 2. A picture that
    // m_SpriteList lacks gives -1, the same value as kEmpty.
    m_PosList[k / kSize][k % kSize] = IndexOfSprite(m_SpriteList, m_InitSpriteList[k].get());
  }
  // Comes after the loop so that the last cell is empty even when the layout names a picture for
  // it.
  m_PosList[kSize - 1][kSize - 1] = kEmpty;
  ChangeTex();
}

void GimmickPazzule::ChangeTex() {
  for (int i = 0; i < kCells; ++i) {
    const int v = tile(i);
    const std::shared_ptr<engine::Sprite> sprite =
        v >= 0 && static_cast<size_t>(v) < m_SpriteList.size() ? m_SpriteList[v] : nullptr;
    ShowPicture(PartAt(m_RendererList, i), sprite);
    ShowPicture(PartAt(m_InitList, i), sprite);
    ShowPicture(PartAt(m_MiniInitList, i), sprite);
  }
}

// For pos 5 (row 1, column 2) with cell 8 empty, UP finds a tile, DOWN reaches row 2, column 2,
// and the result is 8. The range test on row and column keeps a step LEFT from cell 3 from
// wrapping round to cell 2.
int GimmickPazzule::CheckNextPos(int pos) const {
  if (pos < 0 || pos >= kCells) return -1;
  const int row = pos / kSize;
  const int col = pos % kSize;
  for (int dir = 0; dir < static_cast<int>(eDIR_LIST::MAX); ++dir) {
    const int r = row + kDirRow[dir];
    const int c = col + kDirCol[dir];
    if (r < 0 || r >= kSize || c < 0 || c >= kSize) continue;
    if (m_PosList[r][c] == kEmpty) return r * kSize + c;
  }
  return -1;
}

void GimmickPazzule::ChangePos(int pos) {
  const int target = CheckNextPos(pos);
  if (target < 0) return;
  // The tile is copied before its old cell is emptied; the other order would lose its number.
  m_PosList[target / kSize][target % kSize] = tile(pos);
  m_PosList[pos / kSize][pos % kSize] = kEmpty;
}

int GimmickPazzule::GetTouchPos(const engine::GameObject* obj) const { return IndexOfPart(m_PazzuleList, obj); }

bool GimmickPazzule::IsSuc() const {
  for (int c = 0; c < kCells - 1; ++c) {
    if (tile(c) != c) return false;
  }
  return true;
}

void GimmickPazzule::OnTap(const engine::PointerHit& hit) {
  if (m_ePazzuleStep != ePZLSTEP_LIST::NONE || IsSuc()) return;
  if (hit.hit && m_ResetButton == hit.hit) {
    InitPazzule();
    return;
  }
  const int pos = GetTouchPos(hit.hit);
  // CheckNextPos has to come first: it turns away the -1 of a tap outside the cells, which tile()
  // would use as an index.
  if (CheckNextPos(pos) < 0 || tile(pos) < 0) return;
  m_ePazzuleStep = ePZLSTEP_LIST::START;
  m_NowIndex = pos;
  PlayGimmickSe(m_MoveSe);
}

void GimmickPazzule::OnUpdate() {
  GimmickBase::OnUpdate();
  UpdateSlide();
}

void GimmickPazzule::UpdateSlide() {
  engine::GameObject* cell = PartAt(m_PazzuleList, m_NowIndex);
  switch (m_ePazzuleStep) {
    case ePZLSTEP_LIST::START: {
      const int target = CheckNextPos(m_NowIndex);
      if (target < 0) return;
      engine::GameObject* empty = PartAt(m_PazzuleList, target);
      m_StartPos = cell ? cell->local_position() : engine::Vec3{};
      m_NextPos = empty ? empty->local_position() : m_StartPos;
      m_PazzuleTime = m_MoveTime;
      m_ePazzuleStep = ePZLSTEP_LIST::WAIT;
      return;
    }
    case ePZLSTEP_LIST::WAIT:
      if (CountDown(m_PazzuleTime, engine().time().delta_time())) {
        m_ePazzuleStep = ePZLSTEP_LIST::END;
        return;
      }
      // A slide of no length (bad data) shows at its end rather than dividing by zero.
      if (cell) {
        // The time left counts down, so t rises from 0 to 1: with m_MoveTime 0.2 and 0.05 left, t
        // is 0.75.
        const float t = m_MoveTime > 0 ? 1 - m_PazzuleTime / m_MoveTime : 1;
        cell->set_local_position(engine::Vec3::Lerp(m_StartPos, m_NextPos, t));
      }
      return;
    case ePZLSTEP_LIST::END:
      // Snapping back, changing the board and redrawing happen in one frame, so the tile seems to
      // stay where it slid to.
      if (cell) cell->set_local_position(m_StartPos);
      ChangePos(m_NowIndex);
      ChangeTex();
      m_ePazzuleStep = ePZLSTEP_LIST::NONE;
      return;
    default:
      return;
  }
}
