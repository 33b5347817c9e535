#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/inventory/input_gesture.h"

// What the swipe receiver knows of one touch, in screen pixels.
struct InputInfo {
  int m_NowSelIndex = -1;
  int m_RotIndex = -1;
  bool m_IsTouch = false;
  engine::Vec3 m_StartPos;  // where the touch went down
  engine::Vec3 m_NowPos;    // its latest position

  void SetRotIndex() { m_RotIndex = m_NowSelIndex; }
  void ResetParam() { m_RotIndex = -1; }
  // World distance the touch moved along x, through the main camera: positive when the
  // finger moved left. 0 without a camera.
  float MoveDistanceX() const;
};

// The inventory bar's swipe receiver, on the common object. It takes every touch the
// gesture dispatcher offers it (last in order) and passes down, drag and up on to the
// callbacks the stage's bar sets.
class InputGame : public engine::Component, public InputGesture {
 public:
  static const engine::ComponentType& StaticType();

  static constexpr float MOVE_MARGIN = 30;

  int Order() const override { return 9999; }
  bool IsGestureProcess(const GestureInfo&) override { return true; }
  void OnGestureDown(const GestureInfo& info) override;
  void OnGestureUp(const GestureInfo& info) override;
  void OnGestureDrag(const GestureInfo& info) override;
  void OnGestureFlick(const GestureInfo&) override {}
  void SetDirection(const GestureInfo&) {}

  InputInfo& GetInputInfo(int no) { return no != 0 ? m_InputInfo2 : m_InputInfo; }
  bool IsTouch() const { return m_InputInfo.m_IsTouch; }
  engine::Vec3 GetStartPos() const { return m_InputInfo.m_StartPos; }
  float GetDragDistanceX() const { return m_InputInfo.MoveDistanceX(); }

  InputInfo m_InputInfo;   // touch 0
  InputInfo m_InputInfo2;  // touch 1
  std::function<void()> m_OnDownCallback;
  std::function<void()> m_OnDragCallback;
  std::function<void()> m_OnUpCallback;

 protected:
  void OnFirstFrame() override;
};
