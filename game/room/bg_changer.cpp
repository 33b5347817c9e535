/*
 * Switches room views with a step machine. Change and ScaleChange only record the target and set
 * the first step; OnUpdate then handles one step per frame, either FADEOUT, WAIT, FADEIN or
 * SCALE_START, SCALE_WAIT, SCALE_END, and returns to NONE. InstantChange swaps within the call and
 * leaves the step alone. Both paths share m_Time and m_NextBg, and m_NowBg stays the old view
 * until the swap on black or the end of the zoom.
 */
#include "game/room/bg_changer.h"

#include <algorithm>

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/core/commondata.h"
#include "game/core/countdown.h"

WL_REGISTER_COMPONENT(BgChanger, [](auto& t) {
  t.Field("m_BgList", &BgChanger::m_BgList);
  t.Op("InstantChange", static_cast<void (BgChanger::*)(const std::string&)>(&BgChanger::InstantChange));
  t.Op("ScaleChange", static_cast<void (BgChanger::*)(const std::string&)>(&BgChanger::ScaleChange));
});

namespace {

// Where a zooming view starts, in its local coordinates.
constexpr engine::Vec3 kScaleStartPos{2, 2.8f, -1};
// Where a view that arrived by zoom settles.
constexpr engine::Vec3 kScaleEndPos{0, 0, -1};

}  // namespace

void BgChanger::OnFirstFrame() {
  m_CommonData = FindCommonData(engine());
  // Records the current view without activating anything. With no views listed, the first switch
  // simply has nothing to hide.
  if (!m_BgList.empty()) m_NowBg = m_BgList.front();
}

void BgChanger::Change(engine::GameObject* obj, const ObjectList& visibleList, const ObjectList& invisibleList) {
  if (!obj || obj == m_NowBg.get()) return;
  m_VisibleList = visibleList;
  m_InvisibleList = invisibleList;
  m_NextBg = obj;
  // IsChange() is true from here on, before the next update, so a second tap in the same frame is
  // already refused.
  m_eStep = eSTEP_LIST::FADEOUT;
}

void BgChanger::InstantChange(engine::GameObject* obj) {
  if (!obj || obj == m_NowBg.get()) return;
  if (m_NowBg) m_NowBg->SetActive(false);
  obj->SetActive(true);
  m_NowBg = obj;
}

void BgChanger::ScaleChange(engine::GameObject* obj) {
  if (!obj || obj == m_NowBg.get()) return;
  // A player who asked for less motion gets the quick cross-fade instead of the zoom.
  if (m_CommonData && m_CommonData->is_reduce_motion()) {
    // The omitted lists default to empty, which also clears those of an earlier fade.
    Change(obj);
    return;
  }
  m_NextBg = obj;
  m_eStep = eSTEP_LIST::SCALE_START;
}

// A failed lookup gives null, which the object overload ignores, so the current view stays.
void BgChanger::InstantChange(const std::string& path) { InstantChange(FindView(path)); }

void BgChanger::ScaleChange(const std::string& path) { ScaleChange(FindView(path)); }

engine::GameObject* BgChanger::FindView(const std::string& path) const {
  engine::GameObject* view = engine().scenes().FindPath(path);
  if (!view) engine().log().Warning(Describe() + ": no view at '" + path + "'");
  return view;
}

FadeBoard* BgChanger::fade_board() const { return m_CommonData ? m_CommonData->GetFadeBoard() : nullptr; }

bool BgChanger::IsFadeIdle() const {
  const FadeBoard* board = fade_board();
  // A missing overlay counts as idle; otherwise WAIT and FADEIN would never end without one.
  return !board || board->GetState() == FadeBoard::eSTEP_LIST::NONE;
}

void BgChanger::StartFade(FadeBoard::eTYPE_LIST eType) const {
  if (FadeBoard* board = fade_board()) board->Start(eType, FadeBoard::eCOLOR_LIST::BLACK, m_FadeTime);
}

void BgChanger::OnUpdate() {
  switch (m_eStep) {
    case eSTEP_LIST::NONE:
      break;
    case eSTEP_LIST::FADEOUT:
      StartFade(FadeBoard::eTYPE_LIST::FADEOUT);
      m_Time = m_WaitTime;
      m_eStep = eSTEP_LIST::WAIT;
      break;
    case eSTEP_LIST::WAIT:
      // The pause on black counts only once the screen is fully black.
      if (!IsFadeIdle()) break;
      if (CountDown(m_Time, engine().time().delta_time())) {
        SwapOnBlack();
        m_eStep = eSTEP_LIST::FADEIN;
      }
      break;
    case eSTEP_LIST::FADEIN:
      if (IsFadeIdle()) m_eStep = eSTEP_LIST::NONE;
      break;
    case eSTEP_LIST::SCALE_START:
      if (m_NextBg) {
        m_NextBg->SetActive(true);
        // Read before the scale is zeroed. Only x is kept and later written to both x and y, so a
        // zooming view needs equal x and y scales.
        m_DefaultScale = m_NextBg->local_scale().x;
        m_NextBg->set_local_scale({0, 0, 1});
      }
      m_StartPos = kScaleStartPos;
      m_Time = m_ScaleTime;
      m_eStep = eSTEP_LIST::SCALE_WAIT;
      break;
    case eSTEP_LIST::SCALE_WAIT:
      m_Time -= engine().time().delta_time();
      // Placed before the step changes, so the frame in which the time runs out still sets the
      // final scale and position.
      PlaceZoomingView();
      if (m_Time < 0) m_eStep = eSTEP_LIST::SCALE_END;
      break;
    case eSTEP_LIST::SCALE_END:
      // The old view stays active under the growing one and is hidden only after the new one has
      // reached full size.
      if (m_NowBg) m_NowBg->SetActive(false);
      m_NowBg = m_NextBg;
      m_eStep = eSTEP_LIST::NONE;
      break;
  }
}

void BgChanger::SwapOnBlack() {
  if (m_NowBg) m_NowBg->SetActive(false);
  if (m_NextBg) m_NextBg->SetActive(true);
  m_NowBg = m_NextBg;
  StartFade(FadeBoard::eTYPE_LIST::FADEIN);
  // Applied after the swap, so a list entry that names either view overrides what the swap did to
  // it.
  HideThenShow(m_InvisibleList, m_VisibleList);
}

void BgChanger::PlaceZoomingView() {
  if (!m_NextBg) return;
  if (m_Time < 0) {
    m_NextBg->set_local_scale({m_DefaultScale, m_DefaultScale, 1});
    m_NextBg->set_local_position(kScaleEndPos);
    return;
  }
  // Progress from 0 to 1. With m_ScaleTime 0.5 and 0.2 seconds left, p is 0.6: the view has 60
  // percent of its scale and stands at (0.8, 1.12, -0.4).
  const float p = engine::ClampFinite(1 - m_Time / m_ScaleTime, 0.0f, 1.0f);
  m_NextBg->set_local_scale({m_DefaultScale * p, m_DefaultScale * p, 1});
  m_NextBg->set_local_position(engine::Vec3::Lerp(m_StartPos, {0, 0, 0}, p));
}
