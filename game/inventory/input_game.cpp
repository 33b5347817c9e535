/*
 * Records where two touches went down and where they are now, then notifies the stage. The touch
 * data is written before each callback runs, so the callback reads current values. Both touches
 * share the callbacks, which are not told the touch number.
 */
#include "game/inventory/input_game.h"

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "game/inventory/input_gesture_manager.h"

WL_REGISTER_COMPONENT(InputGame, [](auto&) {});

namespace {

// Called through a copy: a callback may clear or replace itself.
void Notify(const std::function<void()>& callback) {
  if (auto copy = callback) copy();
}

}  // namespace

// Both points are converted with the camera as it stands now, so a camera shift since the touch
// began is not counted.
float InputInfo::MoveDistanceX() const {
  if (!engine::Engine::HasCurrent()) return 0;
  engine::Camera* camera = engine::Camera::Main(engine::Engine::Current());
  if (!camera) return 0;
  return camera->ScreenToWorld(m_StartPos).x - camera->ScreenToWorld(m_NowPos).x;
}

void InputGame::OnFirstFrame() {
  if (InputGestureManager* dispatcher = InputGestureManager::Instance()) dispatcher->RegisterGesture(this);
}

void InputGame::OnGestureDown(const GestureInfo& info) {
  InputInfo& touch = GetInputInfo(info.No);
  touch.m_IsTouch = true;
  touch.m_StartPos = info.ScreenPosition;
  touch.m_NowPos = info.ScreenPosition;
  Notify(m_OnDownCallback);
}

void InputGame::OnGestureDrag(const GestureInfo& info) {
  GetInputInfo(info.No).m_NowPos = info.ScreenPosition;
  Notify(m_OnDragCallback);
}

void InputGame::OnGestureUp(const GestureInfo& info) {
  InputInfo& touch = GetInputInfo(info.No);
  // Cleared before the callback runs; m_RotIndex stays until ResetParam.
  touch.m_NowSelIndex = -1;
  touch.m_IsTouch = false;
  Notify(m_OnUpCallback);
}
