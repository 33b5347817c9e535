// The inventory bar's scrolling: the two strips jump or animate between the bar's start
// and end, follow a swipe and snap to a whole slot on release.
#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "game/inventory/input_game.h"
#include "game/inventory/item_manager.h"
#include "game/inventory/item_window.h"

namespace {

// The bar's area on the 5.625 x 10 view: only a touch that starts here swipes it.
constexpr float kBarTop = -3.8f;
constexpr float kBarBottom = -5.0f;
constexpr float kBarHalfWidth = 2.8f;
// A swipe shorter than this (world units) neither deselects nor cancels the next tap.
constexpr float kSwipeThreshold = 0.75f;

void SetLocalX(engine::GameObject* object, float x) {
  if (!object) return;
  engine::Vec3 p = object->local_position();
  p.x = x;
  object->set_local_position(p);
}

void SetWorldX(engine::GameObject* object, float x) {
  if (!object) return;
  engine::Vec3 p = object->position();
  p.x = x;
  object->SetPosition(p);
}

}  // namespace

float ItemManager::IconEndX() const { return m_ScrollIconStart + Overflow() * (m_ScrollIconWidth / -5); }

// The background keeps the offset from the icon strip measured at creation
// (m_DisXScrollBG = background x − icon strip x), so the two never drift apart.
void ItemManager::SetStripsWorldX(float iconX) {
  SetWorldX(m_ScrollIconObject.get(), iconX);
  SetWorldX(m_ScrollObject.get(), iconX + m_DisXScrollBG);
}

void ItemManager::OnUpdate() {
  UpdateScroll();
  if (m_IsDrag && m_InputGame) SetIconPos(m_StartPosX - m_InputGame->m_InputInfo.MoveDistanceX());
}

void ItemManager::SetScroll(eSCROLL_TYPE_LIST type) {
  DelCursol();
  switch (type) {
    case eSCROLL_TYPE_LIST::DIRECT_L:
      SetLocalX(m_ScrollObject.get(), m_ScrollStart);
      SetLocalX(m_ScrollIconObject.get(), m_ScrollIconStart);
      break;
    case eSCROLL_TYPE_LIST::DIRECT_R:
      SetLocalX(m_ScrollObject.get(), m_ScrollStart + Overflow() * (m_ScrollWidth / -5));
      SetLocalX(m_ScrollIconObject.get(), IconEndX());
      break;
    case eSCROLL_TYPE_LIST::LEFT:
      m_eScrollStep = eSCROLL_LIST::START_L;
      break;
    case eSCROLL_TYPE_LIST::RIGHT:
      m_eScrollStep = eSCROLL_LIST::START_R;
      break;
    case eSCROLL_TYPE_LIST::MAX:
      break;
  }
}

void ItemManager::UpdateScroll() {
  switch (m_eScrollStep) {
    case eSCROLL_LIST::START_L:
    case eSCROLL_LIST::START_R: {
      const int k = std::max(0, Overflow());
      m_ScrollTime = 0;
      m_ScrollEndTime = m_MoveTime * k;
      m_StartPos = m_EndPos = m_ScrollObject ? m_ScrollObject->local_position() : engine::Vec3{};
      m_IconStartPos = m_IconEndPos = m_ScrollIconObject ? m_ScrollIconObject->local_position() : engine::Vec3{};
      const bool toStart = m_eScrollStep == eSCROLL_LIST::START_L;
      m_IconEndPos.x = toStart ? m_ScrollIconStart : m_ScrollIconStart - k * (m_ScrollIconWidth / 5);
      m_EndPos.x = toStart ? m_ScrollStart : m_ScrollStart - k * (m_ScrollWidth / 5);
      m_eScrollStep = eSCROLL_LIST::WAIT;
      break;
    }
    case eSCROLL_LIST::WAIT: {
      m_ScrollTime += engine().time().delta_time();
      float t = 1;
      // A zero-length animation (five items or fewer) ends at once, even in a frame of no time.
      if (m_ScrollTime > m_ScrollEndTime || m_ScrollEndTime <= 0) {
        m_eScrollStep = eSCROLL_LIST::END;
      } else {
        t = m_ScrollTime / m_ScrollEndTime;
      }
      const float v = engine::ClampFinite(m_ScrollCurve.empty() ? t : m_ScrollCurve.Evaluate(t), 0.0f, 1.0f);
      if (m_ScrollObject) m_ScrollObject->set_local_position(engine::Vec3::Lerp(m_StartPos, m_EndPos, v));
      if (m_ScrollIconObject) {
        m_ScrollIconObject->set_local_position(engine::Vec3::Lerp(m_IconStartPos, m_IconEndPos, v));
      }
      break;
    }
    case eSCROLL_LIST::END:
      m_eScrollStep = eSCROLL_LIST::NONE;
      break;
    case eSCROLL_LIST::NONE:
    case eSCROLL_LIST::MAX:
      break;
  }
}

void ItemManager::SetIconPos(float posX) {
  const float lower = IconEndX();
  if (posX < lower) {
    posX = lower;
  } else if (posX > m_ScrollIconStart) {
    posX = m_ScrollIconStart;
  }
  SetStripsWorldX(posX);
}

void ItemManager::AdjustIconPos() {
  // An animation under way (an arrow was tapped in this touch) owns the strips and arrows;
  // snapping them now would undo what the page change just showed.
  if (!m_ScrollIconObject || m_eScrollStep != eSCROLL_LIST::NONE) return;
  const float x = m_ScrollIconObject->position().x;
  const int n = GetItemDataNum();
  if (n < 2) return;
  const float s = m_ScrollIconWidth / 5;
  int k = 0;
  while (!(x > m_ScrollIconStart - s * (k + 1))) {
    if (k + 2 >= n) return;
    ++k;
  }
  if (x + s / 2 < m_ScrollIconStart - s * k) ++k;

  if (n > PAGE_ITEM_MAX) {
    if (m_ArrowBack) m_ArrowBack->SetActive(k != 0);
    if (m_ArrowNext) m_ArrowNext->SetActive(k != n - PAGE_ITEM_MAX);
  }
  SetStripsWorldX(m_ScrollIconStart - s * k);
}

void ItemManager::OnInputDown() {
  if (m_eScrollStep != eSCROLL_LIST::NONE || GetItemDataNum() <= PAGE_ITEM_MAX || !m_InputGame) return;
  engine::Camera* camera = engine::Camera::Main(engine());
  if (!camera || !m_ScrollIconObject) return;
  const engine::Vec3 p = camera->ScreenToWorld(m_InputGame->m_InputInfo.m_StartPos);
  if (p.y < kBarTop && p.x > -kBarHalfWidth && p.x < kBarHalfWidth && p.y > kBarBottom) {
    m_IsDrag = true;
    m_StartPosX = m_ScrollIconObject->position().x;
  }
}

void ItemManager::OnInputDrag() {
  if (!m_IsDrag || !m_InputGame || std::fabs(m_InputGame->m_InputInfo.MoveDistanceX()) <= kSwipeThreshold) return;
  if (m_SelCursol) {
    if (m_ItemWindow) m_ItemWindow->Close();
    PressItemEvent(false);
    DelCursol();
  }
  for (auto& slot : m_ItemArray) {
    if (slot) slot->m_IsSelCancel = true;
  }
  const float x = m_ScrollIconObject ? m_ScrollIconObject->position().x : m_ScrollIconStart;
  if (m_ArrowBack) m_ArrowBack->SetActive(x < m_ScrollIconStart);
  if (m_ArrowNext) m_ArrowNext->SetActive(x > IconEndX());
}

void ItemManager::OnInputUp() {
  m_IsDrag = false;
  AdjustIconPos();
}
