#pragma once

#include "engine/core/math.h"

// One gesture event of one touch, in screen pixels (origin top-left).
struct GestureInfo {
  engine::Vec3 ScreenPosition;
  engine::Vec3 DeltaPosition;  // since the touch's previous event
  bool IsDown = false;
  bool IsUp = false;
  bool IsDrag = false;         // the touch has moved since it went down
  double DeltaTime = 0;        // seconds since the touch's previous event
  engine::Vec3 DragDistance;   // from where the touch went down
  int No = 0;                  // touch number, 0 or 1
};

// A receiver of the gesture dispatcher (InputGestureManager). The dispatcher offers each new
// touch to its receivers in ascending Order; the first whose IsGestureProcess takes it gets
// that touch's down, drag, up and flick.
class InputGesture {
 public:
  virtual ~InputGesture() = default;
  virtual int Order() const = 0;
  virtual bool IsGestureProcess(const GestureInfo& info) = 0;
  virtual void OnGestureDown(const GestureInfo& info) = 0;
  virtual void OnGestureUp(const GestureInfo& info) = 0;
  virtual void OnGestureDrag(const GestureInfo& info) = 0;
  virtual void OnGestureFlick(const GestureInfo& info) = 0;
};
