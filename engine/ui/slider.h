#pragma once

#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/data/event_list.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_widget.h"

namespace engine {

// A horizontal track with a value from 0 (left end) to 1 (right end). Pressing or dragging
// on it sets the value at the pointer; the handle moves along the track and the fill
// image shows the share up to the value.
class Slider : public UiWidget, public TapReceiver {
 public:
  static const ComponentType& StaticType();

  float value() const { return value_; }
  // Clamped to 0..1; the scene's onValueChanged list and the listeners hear of changes only.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);

  GameObject* handle() const { return handle_.get(); }
  void set_handle(GameObject* handle);
  UiImage* fill() const { return fill_.get(); }
  void set_fill(UiImage* fill);
  // The track, in canvas units, centred on the slider's object.
  Vec2 size() const { return size_; }
  void set_size(Vec2 size);

  const EventList& on_value_changed() const { return on_value_changed_; }
  void AddValueChangedListener(std::function<void(float)> listener);
  void RemoveAllValueChangedListeners();

  std::optional<PointerArea> pointer_area() const override;

 protected:
  void OnEnable() override;
  void OnPress(const PointerHit& hit) override;
  void OnDrag(const PointerHit& hit) override;

 private:
  void SetFromPointer(const PointerHit& hit);
  void PlaceParts();

  float value_ = 0;
  Ref<GameObject> handle_;
  Ref<UiImage> fill_;
  Vec2 size_{1, 0.2f};
  EventList on_value_changed_;
  std::vector<std::function<void(float)>> listeners_;
};

}  // namespace engine
