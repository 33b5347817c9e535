#pragma once

namespace engine {

// Frame time. Components read the scaled frame time; the global time scale is 0 while a
// menu stops the game, and while the app is paused (no focus, in the background) whatever
// the menu sets, so the menu's own scale is still there when the app comes back.
class Time {
 public:
  float delta_time() const { return unscaled_delta_time_ * time_scale(); }
  float unscaled_delta_time() const { return unscaled_delta_time_; }
  float time_scale() const { return paused_ ? 0 : time_scale_; }
  void set_time_scale(float scale) { time_scale_ = scale < 0 ? 0 : scale; }
  bool paused() const { return paused_; }
  void set_paused(bool paused) { paused_ = paused; }
  double time() const { return time_; }  // scaled seconds since start
  double unscaled_time() const { return unscaled_time_; }
  long long frame_count() const { return frame_count_; }

  void BeginFrame(float real_delta) {
    unscaled_delta_time_ = real_delta;
    time_ += delta_time();
    unscaled_time_ += real_delta;
    ++frame_count_;
  }

 private:
  float unscaled_delta_time_ = 0;
  float time_scale_ = 1;
  bool paused_ = false;
  double time_ = 0;
  double unscaled_time_ = 0;
  long long frame_count_ = 0;
};

}  // namespace engine
