#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/data/event_list.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_widget.h"

namespace engine {

// A pressable picture. While a press is held over it, its image shows the pressed sprite;
// when not interactable, the disabled sprite (an empty state sprite shows the image's own
// sprite). Releasing over it clicks: the scene's onClick list runs, then the listeners
// added in code.
class Button : public UiWidget, public TapReceiver {
 public:
  static const ComponentType& StaticType();

  // The bound image, or the one on the button's own object when none is bound.
  UiImage* image() const;
  void set_image(UiImage* image);

  bool interactable() const { return interactable_; }
  void set_interactable(bool interactable);

  // The normal state shows this when set, else the image's own sprite (so swapping the
  // image's sprite, as localisation does, changes the normal look).
  const std::shared_ptr<Sprite>& normal_sprite() const { return normal_sprite_; }
  void set_normal_sprite(std::shared_ptr<Sprite> sprite);
  const std::shared_ptr<Sprite>& pressed_sprite() const { return pressed_sprite_; }
  void set_pressed_sprite(std::shared_ptr<Sprite> sprite);
  // Kept with the other state pictures; a touch screen has no hover to show it for.
  const std::shared_ptr<Sprite>& highlighted_sprite() const { return highlighted_sprite_; }
  void set_highlighted_sprite(std::shared_ptr<Sprite> sprite) { highlighted_sprite_ = std::move(sprite); }
  const std::shared_ptr<Sprite>& disabled_sprite() const { return disabled_sprite_; }
  void set_disabled_sprite(std::shared_ptr<Sprite> sprite);

  const EventList& on_click() const { return on_click_; }
  void AddClickListener(std::function<void()> listener);
  void RemoveAllClickListeners();

  // True while a press is held over the button.
  bool pressed() const { return holding_ && over_; }

  std::optional<PointerArea> pointer_area() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnPress(const PointerHit& hit) override;
  void OnRelease(const PointerHit& hit) override;
  void OnTap(const PointerHit& hit) override;
  void OnPointerLeave(const PointerHit& hit) override;
  void OnDrag(const PointerHit& hit) override;

 private:
  bool CanClick() const { return interactable_ && IsActiveAndEnabled(); }
  void ShowState();
  void Click();

  bool interactable_ = true;
  Ref<UiImage> image_;
  std::shared_ptr<Sprite> normal_sprite_;
  std::shared_ptr<Sprite> pressed_sprite_;
  std::shared_ptr<Sprite> highlighted_sprite_;
  std::shared_ptr<Sprite> disabled_sprite_;
  EventList on_click_;
  std::vector<std::function<void()>> click_listeners_;

  bool holding_ = false;  // a press that the button took is held
  bool over_ = false;     // the held pointer is over the button
  bool armed_ = false;    // the last press was taken while the button could click
};

}  // namespace engine
