/*
 * Puts a copy of the ring on each tap target, holds it at full strength and fades it out, all on
 * unscaled time. OnUpdate drives everything: it serves a pending request or ages the shown rings,
 * then follows the finger, whose long press can also call Show. Both triggers share one ring list
 * and one clock. While the options scene is loaded the update returns early, so requests, rings
 * and press state stay as they are.
 */
#include "game/ui/hotspot_reveal.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "engine/input/tap_targets.h"
#include "engine/ui/canvas_space.h"
#include "engine/ui/ui_image.h"
#include "game/room/bg_changer.h"
#include "game/ui/option_scene.h"

WL_REGISTER_COMPONENT(HotspotReveal, [](auto& t) { t.Field("m_Ring", &HotspotReveal::m_Ring); });

namespace {

// How far a finger may wander, in screen pixels, and still be holding one spot.
constexpr float kLongPressSlop = 24;

}  // namespace

void HotspotReveal::OnUpdate() {
  const float dt = engine().time().unscaled_delta_time();
  // The menu stops the clock and covers the view: the rings wait for it to close.
  if (engine().scenes().GetSceneByName(kOptionSceneName)) return;
  if (m_Requested) {
    m_Requested = false;
    Show();
  } else if (!m_Rings.empty()) {
    m_Time += dt;
    FadeRings();
  }
  WatchLongPress();
  if (m_Pressing) m_PressTime += dt;
}

void HotspotReveal::Show() {
  // Earlier rings go first, so a repeated showing starts over instead of stacking copies.
  Clear();
  if (!m_Ring) return;
  auto space = engine::CanvasSpace::Of(game_object(), engine().screen_size());
  if (!space) return;
  int n = 0;
  for (const engine::TapTarget& target : engine::TapTargetsNow(engine())) {
    engine::GameObject* ring = engine().scenes().Instantiate(*m_Ring, &game_object());
    ring->set_name("Ring" + std::to_string(n++));
    // Target centres are screen positions, while the ring is placed as a child of this object.
    engine::Vec2 at = space->ScreenToLocal(game_object(), target.centre);
    ring->set_local_position({at.x, at.y, 0});
    ring->SetActive(true);
    m_Rings.emplace_back(ring);
  }
  m_Time = 0;
  FadeRings();
}

void HotspotReveal::Clear() {
  for (auto& ring : m_Rings) {
    if (ring) engine().scenes().Destroy(ring.get());
  }
  m_Rings.clear();
}

void HotspotReveal::FadeRings() {
  if (m_Time >= kShowTime + kFadeTime) {
    Clear();
    return;
  }
  // Full for 1.5 seconds, then linear: at 1.75 seconds the alpha is 1 - 0.25 / 0.5 = 0.5.
  const float alpha = m_Time <= kShowTime ? 1 : 1 - (m_Time - kShowTime) / kFadeTime;
  for (auto& ring : m_Rings) {
    if (!ring) continue;
    if (auto* image = ring->GetComponent<engine::UiImage>()) {
      engine::Color c = image->color();
      c.a = alpha;
      image->set_color(c);
    }
  }
}

bool HotspotReveal::OnEmptySpot(engine::Vec2 screen) const {
  engine::GameObject* hit = engine().input().Pick(screen.x, screen.y);
  // Something that is hit but has no receiver still counts as empty.
  return !hit || !engine::Input::FindReceiver(hit);
}

engine::GameObject* HotspotReveal::CurrentView() const {
  const auto* changer = engine().scenes().FindObjectOfType<BgChanger>();
  return changer && !changer->IsChange() ? changer->now_bg() : nullptr;
}

void HotspotReveal::WatchLongPress() {
  const engine::Input& input = engine().input();
  if (!input.IsTouching(0)) {
    m_Pressing = false;
    return;
  }
  const engine::Vec2 at = input.position(0);
  if (input.primary_pressed_this_frame()) {
    m_Pressing = OnEmptySpot(at);
    m_PressUsed = false;
    m_PressTime = 0;
    m_PressAt = at;
    return;
  }
  if (!m_Pressing || m_PressUsed) return;
  // Measured in a straight line from where the press began: 15 pixels across and 20 down make 25,
  // which ends the press.
  if (std::hypot(at.x - m_PressAt.x, at.y - m_PressAt.y) > kLongPressSlop) {
    m_Pressing = false;
    return;
  }
  if (m_PressTime < kLongPressTime) return;
  // Set before the view is looked up, so one hold gets one try. A hold that comes due during a
  // view change shows nothing, even once the change is over.
  m_PressUsed = true;
  engine::GameObject* view = CurrentView();
  if (!view) return;
  // Views that no longer exist are dropped, so the list does not keep growing with dead entries.
  std::erase_if(m_ViewsRevealed, [](const engine::Ref<engine::GameObject>& v) { return !v; });
  if (std::any_of(m_ViewsRevealed.begin(), m_ViewsRevealed.end(), [&](const auto& v) { return v.get() == view; })) {
    return;
  }
  m_ViewsRevealed.emplace_back(view);
  Show();
}
