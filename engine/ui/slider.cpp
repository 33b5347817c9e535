/*
 * Keeps a value between 0 and 1 in step with a handle, a fill image and whoever listens. Presses
 * and drags become a value in SetFromPointer and go through SetValue, which stores, places the
 * parts and then notifies. Changes of parts or size only place the parts again.
 */
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/safe_call.h"
#include "engine/data/type_builder.h"
#include "engine/engine.h"

namespace engine {

WL_REGISTER_COMPONENT(Slider, [](auto& t) {
  t.Field("value", &Slider::value_);
  t.Field("handle", &Slider::handle_);
  t.Field("fill", &Slider::fill_);
  t.Field("size", &Slider::size_);
  t.Field("onValueChanged", &Slider::on_value_changed_);
  t.Op("SetValue", &Slider::SetValue);
});

void Slider::SetValue(float value) {
  float previous = value_;
  SetValueWithoutNotify(value);
  // Compared after clamping: setting 1.5 on a slider already at 1 notifies nobody.
  if (value_ == previous) return;
  on_value_changed_.Invoke();
  // Copied: a listener may add or remove listeners.
  auto listeners = listeners_;
  // Read after the scene's list has run, which may itself have set the value; each listener then
  // gets this same number, even if one of them moves the slider.
  float now = value_;
  for (auto& listener : listeners) SafeCall(Describe() + " value changed", [&] { listener(now); });
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = ClampFinite(value, 0.0f, 1.0f);
  PlaceParts();
}

void Slider::set_handle(GameObject* handle) {
  handle_.Reset(handle);
  PlaceParts();
}

void Slider::set_fill(UiImage* fill) {
  fill_.Reset(fill);
  PlaceParts();
}

void Slider::set_size(Vec2 size) {
  size_ = size;
  PlaceParts();
}

void Slider::AddValueChangedListener(std::function<void(float)> listener) {
  listeners_.push_back(std::move(listener));
}

void Slider::RemoveAllValueChangedListeners() { listeners_.clear(); }

std::optional<PointerArea> Slider::pointer_area() const { return PointerArea{&game_object(), CenteredRect(size_)}; }

// The scene's value may lie outside the track; it is clamped, and the parts placed, as
// soon as the slider shows.
void Slider::OnEnable() { SetValueWithoutNotify(value_); }

void Slider::OnPress(const PointerHit& hit) { SetFromPointer(hit); }

void Slider::OnDrag(const PointerHit& hit) { SetFromPointer(hit); }

void Slider::SetFromPointer(const PointerHit& hit) {
  // The width is a divisor below, so a track without one ignores the pointer.
  if (!IsActiveAndEnabled() || size_.x <= 0) return;
  auto space = CanvasSpace::Of(game_object(), engine().screen_size());
  if (!space) return;
  Vec2 local = space->ScreenToLocal(game_object(), {hit.screen_x, hit.screen_y});
  // On a track 4 wide, local x = 1 gives (1 + 2) / 4 = 0.75. A drag past an end gives a number
  // outside 0..1, which SetValue clamps.
  SetValue((local.x + size_.x / 2) / size_.x);
}

void Slider::PlaceParts() {
  if (UiImage* fill = fill_.get()) fill->set_fill_amount(value_);
  GameObject* handle = handle_.get();
  if (!handle) return;
  // Along the track in the slider's own units, wherever the handle sits in the tree.
  GameObject& self = game_object();
  // Only x is replaced, so the handle keeps its own offset across the track and in depth.
  Vec3 on_track = self.InverseTransformPoint(handle->position());
  on_track.x = -size_.x / 2 + value_ * size_.x;
  handle->SetPosition(self.TransformPoint(on_track));
}

}  // namespace engine
