#pragma once

namespace engine::backend {

// Keeps presented frames at least `min_interval` seconds apart, so the frame loop never
// spins: the cap at the display's rate without vsync, a looser guard with it (some
// drivers stop waiting for vsync when the window is hidden).
class FramePacer {
 public:
  explicit FramePacer(double min_interval) : min_interval_(min_interval) {}

  // How long to wait before the frame presented at `now`; the frame then counts as shown
  // at now + the wait.
  double Delay(double now) {
    double wait = started_ ? last_ + min_interval_ - now : 0;
    if (wait < 0) wait = 0;
    last_ = now + wait;
    started_ = true;
    return wait;
  }

  double min_interval() const { return min_interval_; }

 private:
  double min_interval_;
  double last_ = 0;
  bool started_ = false;
};

}  // namespace engine::backend
