#pragma once

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/platform/backend.h"

namespace engine {

// Finds the topmost object under screen points. UI widgets test before world colliders.
class HitTester {
 public:
  virtual ~HitTester() = default;
  // For each point whose hit is still nullptr, the topmost object this tester finds there
  // (or nullptr). Many points at once share the walk over the scene.
  virtual void HitTest(const std::vector<Vec2>& screen_points, std::vector<GameObject*>& hits) = 0;
  // Where a tap on `object` would land, when this tester draws it (scripted taps aim here).
  virtual std::optional<Vec2> ScreenCenterOf(GameObject& object) = 0;
};

// Pointer state and delivery of presses, releases, taps, drags and pointer-leaving to the
// tap receivers of the objects hit.
class Input {
 public:
  static constexpr int kMaxTouches = 2;
  // Order of the hit testers: lower goes first.
  static constexpr int kUiOrder = 0;
  static constexpr int kWorldOrder = 100;

  Input() = default;

  void AddHitTester(HitTester* tester, int order);
  void AddHitTester(std::unique_ptr<HitTester> tester, int order);
  void RemoveHitTester(HitTester* tester);
  GameObject* Pick(float screen_x, float screen_y) const;
  // Pick at each point, for a scene that does not change in between (the survey of a view).
  std::vector<GameObject*> PickAll(const std::vector<Vec2>& screen_points) const;
  std::optional<Vec2> ScreenCenterOf(GameObject& object) const;

  // Frame step 1: takes the frame's pointer events and delivers them.
  void Process(const std::vector<PointerEvent>& events);

  const std::vector<PointerEvent>& frame_events() const { return frame_events_; }
  // The key and window events of this frame (the engine handles fullscreen and focus
  // itself; the game reads the back key here).
  void set_app_events(std::vector<AppEvent> events) { app_events_ = std::move(events); }
  bool HasAppEvent(AppEvent event) const;
  bool primary_pressed_this_frame() const { return primary_pressed_; }
  bool primary_released_this_frame() const { return primary_released_; }
  bool IsTouching(int touch) const;
  Vec2 position(int touch) const;

  // The first tap receiver on `object` or its nearest ancestor.
  static Component* FindReceiver(GameObject* object);

 private:
  struct Touch {
    bool down = false;
    Vec2 position;
    Ref<GameObject> hit;
    Ref<Component> receiver;
    bool over = false;
  };
  struct Tester {
    HitTester* tester;
    int order;
  };

  void Deliver(const PointerEvent& event);
  bool IsOver(const Touch& touch, float x, float y) const;

  std::vector<Tester> testers_;
  std::vector<std::unique_ptr<HitTester>> owned_testers_;
  std::array<Touch, kMaxTouches> touches_{};
  std::vector<PointerEvent> frame_events_;
  std::vector<AppEvent> app_events_;
  bool primary_pressed_ = false;
  bool primary_released_ = false;
};

}  // namespace engine
