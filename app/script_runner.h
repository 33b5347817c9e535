#pragma once

#include <functional>
#include <string>

#include "app/script.h"
#include "engine/engine.h"

namespace app {

// Plays a script against a running engine: pointer steps become real pointer events that go
// through hit-testing, waits become frames of the fixed frame time, expectations are checked.
class ScriptRunner {
 public:
  using InjectEvent = std::function<void(const engine::PointerEvent&)>;
  using StepFrame = std::function<void()>;

  using InjectAppEvent = std::function<void(engine::AppEvent)>;

  ScriptRunner(engine::Engine& engine, InjectEvent inject, StepFrame step, float dt, std::string screenshot_dir);
  // Where `key` steps send their events; without it they fail.
  void set_inject_app_event(InjectAppEvent inject) { inject_app_event_ = std::move(inject); }

  // Returns the number of failed steps; each failure is printed with the script's file and line.
  int Run(const Script& script);

 private:
  void Fail(const Script& script, const ScriptStep& step, const std::string& message);
  // Where a pointer step lands; nullopt (and a failure) when the target cannot be tapped.
  std::optional<engine::Vec2> Aim(const Script& script, const ScriptStep& step, const ScriptTarget& target);
  void Pointer(engine::PointerEvent::Kind kind, engine::Vec2 at);
  void Frames(long long count);
  void RunStep(const Script& script, const ScriptStep& step);

  engine::Engine& engine_;
  InjectEvent inject_;
  InjectAppEvent inject_app_event_;
  StepFrame step_;
  float dt_;
  std::string screenshot_dir_;
  engine::Vec2 last_press_;
  int failures_ = 0;
};

}  // namespace app
