#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

// Shows a soft ring on every tap target of the current view for a moment, then fades
// them out. The targets are the engine's own list of what a finger can tap now, the one
// the touch audit checks, so a ring never marks a dead spot nor misses a live one. Asked
// for from the options menu, or by a long press on an empty spot of a room once per view.
// It neither counts against the player nor tells the hints anything.
class HotspotReveal : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  static constexpr float kShowTime = 1.5f;
  static constexpr float kFadeTime = 0.5f;
  static constexpr float kLongPressTime = 0.8f;

  // Shows the rings as soon as no options menu covers the view.
  void Request() { m_Requested = true; }
  bool IsShowing() const { return !m_Rings.empty(); }
  size_t ring_count() const { return m_Rings.size(); }

  // Scene data: the ring every target gets a copy of (inactive, a child of this object).
  engine::Ref<engine::GameObject> m_Ring;

 protected:
  void OnUpdate() override;

 private:
  void Show();
  void Clear();
  void FadeRings();
  void WatchLongPress();
  bool OnEmptySpot(engine::Vec2 screen) const;
  // The view shown now, when the scene is a room with views.
  engine::GameObject* CurrentView() const;

  bool m_Requested = false;
  std::vector<engine::Ref<engine::GameObject>> m_Rings;
  float m_Time = 0;
  bool m_Pressing = false;
  bool m_PressUsed = false;
  float m_PressTime = 0;
  engine::Vec2 m_PressAt;
  std::vector<engine::Ref<engine::GameObject>> m_ViewsRevealed;
};
