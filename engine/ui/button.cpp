/*
 * Turns pointer events into a button's look and its clicks through three flags. A press sets them
 * together, dragging and leaving change only over_, and a release ends the hold but keeps armed_,
 * so that a tap arriving after it can still click. Changes to the flags or sprites that affect the
 * look go through ShowState, which does nothing while the button is disabled.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/core/safe_call.h"
#include "engine/data/type_builder.h"
#include "engine/engine.h"

namespace engine {

WL_REGISTER_COMPONENT(Button, [](auto& t) {
  t.Field("interactable", &Button::interactable_);
  t.Field("image", &Button::image_);
  t.Field("normalSprite", &Button::normal_sprite_);
  t.Field("pressedSprite", &Button::pressed_sprite_);
  t.Field("highlightedSprite", &Button::highlighted_sprite_);
  t.Field("disabledSprite", &Button::disabled_sprite_);
  t.Field("onClick", &Button::on_click_);
  t.Op("SetInteractable", &Button::set_interactable);
});

UiImage* Button::image() const {
  // A reference that was once set is used as it stands, without falling back to the button's own
  // object.
  if (image_.was_set()) return image_.get();
  return game_object().GetComponent<UiImage>();
}

void Button::set_image(UiImage* image) {
  // The old image would otherwise keep showing this button's state sprite.
  if (UiImage* old = this->image()) old->set_override_sprite(nullptr);
  image_.Reset(image);
  ShowState();
}

void Button::set_interactable(bool interactable) {
  interactable_ = interactable;
  // Forgets the current press, so making the button interactable again before the release does not
  // let that press click.
  if (!interactable) holding_ = over_ = armed_ = false;
  ShowState();
}

void Button::set_normal_sprite(std::shared_ptr<Sprite> sprite) {
  normal_sprite_ = std::move(sprite);
  ShowState();
}

void Button::set_pressed_sprite(std::shared_ptr<Sprite> sprite) {
  pressed_sprite_ = std::move(sprite);
  ShowState();
}

void Button::set_disabled_sprite(std::shared_ptr<Sprite> sprite) {
  disabled_sprite_ = std::move(sprite);
  ShowState();
}

void Button::AddClickListener(std::function<void()> listener) { click_listeners_.push_back(std::move(listener)); }

void Button::RemoveAllClickListeners() { click_listeners_.clear(); }

std::optional<PointerArea> Button::pointer_area() const {
  // The button takes presses on its picture, whether or not the picture itself does.
  const UiImage* picture = image();
  if (!picture || !picture->IsActiveAndEnabled()) return std::nullopt;
  return picture->area();
}

// Catches up on changes made while disabled.
void Button::OnEnable() { ShowState(); }

void Button::OnDisable() {
  holding_ = over_ = armed_ = false;
  // Cleared directly, since ShowState may no longer touch the image.
  if (UiImage* picture = image()) picture->set_override_sprite(nullptr);
}

void Button::OnPress(const PointerHit&) {
  armed_ = CanClick();
  holding_ = over_ = armed_;
  ShowState();
}

void Button::OnRelease(const PointerHit&) {
  holding_ = over_ = false;
  ShowState();
}

void Button::OnTap(const PointerHit&) {
  // The button must have been clickable at the press and still be so now. armed_ is cleared before
  // the click, so one press gives at most one.
  bool click = armed_ && CanClick();
  armed_ = false;
  if (click) Click();
}

void Button::OnPointerLeave(const PointerHit&) {
  over_ = false;
  ShowState();
}

void Button::OnDrag(const PointerHit& hit) {
  if (!holding_) return;
  // Same test as the tap's: the pointer is over the button when it picks the button or
  // something inside it.
  GameObject* now = engine().input().Pick(hit.screen_x, hit.screen_y);
  over_ = now && (now == &game_object() || game_object().IsAncestorOf(now));
  ShowState();
}

void Button::ShowState() {
  if (!IsActiveAndEnabled()) return;
  UiImage* picture = image();
  if (!picture) return;
  // Not being interactable takes precedence over a press.
  if (!interactable_) {
    picture->set_override_sprite(disabled_sprite_);
  } else if (pressed()) {
    picture->set_override_sprite(pressed_sprite_);
  } else {
    picture->set_override_sprite(normal_sprite_);
  }
}

void Button::Click() {
  // Runs before the copy is made, so a listener it adds takes part in this click, while one added
  // by another listener waits for the next.
  on_click_.Invoke();
  // Copied: a listener may add or remove listeners.
  auto listeners = click_listeners_;
  for (auto& listener : listeners) SafeCall(Describe() + " click", listener);
}

}  // namespace engine
