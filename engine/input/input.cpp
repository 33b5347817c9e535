/*
 * Turns pointer events into press, drag, leave, release and tap calls on components. A press asks
 * the hit testers what lies under the pointer and fixes the object and its receiver for that
 * touch; later events of the touch go to this receiver wherever the pointer has moved. The pressed
 * and released flags describe only the latest call of Process, so it belongs once in each frame.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/safe_call.h"

namespace engine {

void Input::AddHitTester(HitTester* tester, int order) {
  testers_.push_back({tester, order});
  // The sort is stable, so testers of equal order keep the order in which they were added.
  std::stable_sort(testers_.begin(), testers_.end(), [](auto& a, auto& b) { return a.order < b.order; });
}

void Input::AddHitTester(std::unique_ptr<HitTester> tester, int order) {
  // The raw pointer stays valid, because moving the unique_ptr does not move the tester.
  AddHitTester(tester.get(), order);
  owned_testers_.push_back(std::move(tester));
}

// Only stops the tester from being asked; one that the input owns lives on until the input goes.
void Input::RemoveHitTester(HitTester* tester) {
  testers_.erase(std::remove_if(testers_.begin(), testers_.end(), [tester](auto& t) { return t.tester == tester; }),
                 testers_.end());
}

bool Input::HasAppEvent(AppEvent event) const {
  return std::find(app_events_.begin(), app_events_.end(), event) != app_events_.end();
}

GameObject* Input::Pick(float screen_x, float screen_y) const { return PickAll({{screen_x, screen_y}})[0]; }

std::vector<GameObject*> Input::PickAll(const std::vector<Vec2>& screen_points) const {
  std::vector<GameObject*> hits(screen_points.size(), nullptr);
  // The testers share one result list in ascending order, so a later one sees what earlier ones
  // found. A point that none of them fills stays null.
  for (auto& t : testers_) t.tester->HitTest(screen_points, hits);
  return hits;
}

std::optional<Vec2> Input::ScreenCenterOf(GameObject& object) const {
  for (auto& t : testers_) {
    if (auto centre = t.tester->ScreenCenterOf(object)) return centre;
  }
  return std::nullopt;
}

// Searches the object itself, then its parents. A disabled receiver is passed over, so the tap can
// reach one further up.
Component* Input::FindReceiver(GameObject* object) {
  for (GameObject* o = object; o; o = o->parent()) {
    for (size_t i = 0; i < o->component_count(); ++i) {
      Component* c = o->component(i);
      if (c->IsActiveAndEnabled() && c->As<TapReceiver>()) return c;
    }
  }
  return nullptr;
}

bool Input::IsTouching(int touch) const { return touch >= 0 && touch < kMaxTouches && touches_[touch].down; }

// A released touch keeps its last position; a number out of range gives the default Vec2.
Vec2 Input::position(int touch) const {
  return (touch >= 0 && touch < kMaxTouches) ? touches_[touch].position : Vec2{};
}

void Input::Process(const std::vector<PointerEvent>& events) {
  frame_events_ = events;
  // A press and a release in the same list leave both flags true.
  primary_pressed_ = false;
  primary_released_ = false;
  for (auto& e : events) Deliver(e);
}

bool Input::IsOver(const Touch& touch, float x, float y) const {
  GameObject* now = Pick(x, y);
  GameObject* pressed = touch.hit.get();
  // Something inside the pressed object still counts, such as a label on a button; its parent does
  // not.
  return now && pressed && (now == pressed || pressed->IsAncestorOf(now));
}

void Input::Deliver(const PointerEvent& e) {
  if (e.touch < 0 || e.touch >= kMaxTouches) return;
  Touch& touch = touches_[e.touch];
  touch.position = {e.x, e.y};
  auto call = [&](const char* what, auto hook) {
    // Null when the press found nothing that takes taps; the touch is still tracked, but no hook
    // is called.
    Component* receiver = touch.receiver.get();
    if (!receiver) return;
    PointerHit hit{touch.hit.get(), e.x, e.y, e.touch};
    SafeCall([&] { return receiver->Describe() + " " + what; }, [&] { hook(*receiver->As<TapReceiver>(), hit); });
  };

  switch (e.kind) {
    case PointerEvent::Kind::Down: {
      if (e.touch == 0) primary_pressed_ = true;
      touch.down = true;
      GameObject* hit = Pick(e.x, e.y);
      touch.hit.Reset(hit);
      touch.receiver.Reset(FindReceiver(hit));
      touch.over = true;
      call("press", [](TapReceiver& r, const PointerHit& h) { r.OnPress(h); });
      break;
    }
    case PointerEvent::Kind::Move: {
      if (!touch.down) break;
      call("drag", [](TapReceiver& r, const PointerHit& h) { r.OnDrag(h); });
      // `over` does not become true again until the next press, so leaving is reported at most
      // once. Coming back and releasing still makes a tap, since the release tests the position
      // itself.
      if (touch.over && touch.hit && !IsOver(touch, e.x, e.y)) {
        touch.over = false;
        call("pointer leaving", [](TapReceiver& r, const PointerHit& h) { r.OnPointerLeave(h); });
      }
      break;
    }
    case PointerEvent::Kind::Up: {
      if (e.touch == 0) primary_released_ = true;
      if (!touch.down) break;
      touch.down = false;
      // Tested before the release hook, which may move or hide objects and so change what lies
      // under the pointer.
      bool over = touch.hit && IsOver(touch, e.x, e.y);
      call("release", [](TapReceiver& r, const PointerHit& h) { r.OnRelease(h); });
      if (over) call("tap", [](TapReceiver& r, const PointerHit& h) { r.OnTap(h); });
      // Cleared only after the hooks, which read both.
      touch.hit.Reset();
      touch.receiver.Reset();
      break;
    }
  }
}

}  // namespace engine
