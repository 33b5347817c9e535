#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/colour_vision.h"
#include "app/script.h"
#include "engine/engine.h"

namespace app {

// Plays a script against a running engine: pointer steps become real pointer events that go
// through hit-testing, waits become frames of the fixed frame time, expectations are checked.
class ScriptRunner {
 public:
  using InjectEvent = std::function<void(const engine::PointerEvent&)>;
  using StepFrame = std::function<void()>;
  // Gets each failure as "file:line: what was expected".
  using ReportFailure = std::function<void(const std::string&)>;

  using InjectAppEvent = std::function<void(engine::AppEvent)>;

  ScriptRunner(engine::Engine& engine, InjectEvent inject, StepFrame step, float dt, std::string screenshot_dir);
  // Where `key` steps send their events; without it they fail.
  void set_inject_app_event(InjectAppEvent inject) { inject_app_event_ = std::move(inject); }

  // Failures go to stderr unless a reporter is given.
  void set_report(ReportFailure report) { report_ = std::move(report); }
  // How the screenshot steps show colours.
  void set_colour_vision(ColourVision vision) { colour_vision_ = vision; }

  // Returns the number of failed steps.
  int Run(const Script& script);

 private:
  void Fail(const ScriptStep& step, const std::string& message);
  // Where a pointer step lands; nullopt (and a failure) when the target cannot be tapped.
  std::optional<engine::Vec2> Aim(const ScriptStep& step, const ScriptTarget& target);
  void Pointer(engine::PointerEvent::Kind kind, engine::Vec2 at);
  void Frames(long long count);
  long long FramesFor(float seconds) const;
  void RunStep(const ScriptStep& step);

  void Touch(const ScriptStep& step);
  void Release(const ScriptStep& step);
  void Drag(const ScriptStep& step);
  void ExpectScene(const ScriptStep& step);
  void ExpectActivity(const ScriptStep& step);
  void ExpectPref(const ScriptStep& step);
  void Screenshot(const ScriptStep& step);
  void Select(const ScriptStep& step);
  void ExpectItem(const ScriptStep& step);
  void ExpectPieces(const ScriptStep& step);
  void Key(const ScriptStep& step);
  void ExpectApp(const ScriptStep& step);

  engine::Engine& engine_;
  InjectEvent inject_;
  InjectAppEvent inject_app_event_;
  StepFrame step_;
  float dt_;
  std::string screenshot_dir_;
  ReportFailure report_;
  ColourVision colour_vision_ = ColourVision::Normal;
  const Script* script_ = nullptr;
  engine::Vec2 last_press_;
  int failures_ = 0;
};

}  // namespace app
