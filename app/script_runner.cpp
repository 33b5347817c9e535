#include "app/script_runner.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/prefs/prefs_format.h"

namespace app {

using engine::PointerEvent;
using engine::Vec2;

namespace {

std::string FormatValue(int v) { return std::to_string(v); }
std::string FormatValue(float v) { return std::to_string(v); }
std::string FormatValue(const std::string& v) { return "'" + v + "'"; }

}  // namespace

ScriptRunner::ScriptRunner(engine::Engine& engine, InjectEvent inject, StepFrame step, float dt,
                           std::string screenshot_dir)
    : engine_(engine), inject_(std::move(inject)), step_(std::move(step)), dt_(dt),
      screenshot_dir_(std::move(screenshot_dir)) {}

void ScriptRunner::Fail(const Script& script, const ScriptStep& step, const std::string& message) {
  ++failures_;
  std::fprintf(stderr, "%s:%d: %s\n", script.file.c_str(), step.line, message.c_str());
}

std::optional<Vec2> ScriptRunner::Aim(const Script& script, const ScriptStep& step, const ScriptTarget& target) {
  if (target.point) return target.point;
  engine::GameObject* object = engine_.scenes().Find(target.path);
  if (!object) {
    Fail(script, step, "no active object at '" + target.path + "'");
    return std::nullopt;
  }
  auto centre = engine_.input().ScreenCenterOf(*object);
  if (!centre) {
    Fail(script, step, "'" + target.path + "' has nothing to tap (no enabled collider or widget)");
    return std::nullopt;
  }
  engine::GameObject* hit = engine_.input().Pick(centre->x, centre->y);
  if (hit != object && !object->IsAncestorOf(hit)) {
    Fail(script, step, "a tap on '" + target.path + "' would hit " + (hit ? "'" + hit->Path() + "'" : "nothing") +
                           " in front of it");
    return std::nullopt;
  }
  return centre;
}

void ScriptRunner::Pointer(PointerEvent::Kind kind, Vec2 at) {
  PointerEvent e;
  e.kind = kind;
  e.touch = 0;
  e.x = at.x;
  e.y = at.y;
  inject_(e);
}

void ScriptRunner::Frames(long long count) {
  for (long long i = 0; i < count && !engine_.quit_requested(); ++i) step_();
}

void ScriptRunner::RunStep(const Script& script, const ScriptStep& step) {
  using K = ScriptStep::Kind;
  auto frames_for = [this](float seconds) { return static_cast<long long>(std::ceil(seconds / dt_ - 1e-4)); };
  switch (step.kind) {
    case K::Tap:
    case K::Press:
    case K::Hold: {
      auto at = Aim(script, step, step.target);
      if (!at) return;
      last_press_ = *at;
      Pointer(PointerEvent::Kind::Down, *at);
      Frames(1);
      if (step.kind == K::Press) return;
      if (step.kind == K::Hold) Frames(std::max<long long>(0, frames_for(step.seconds) - 1));
      Pointer(PointerEvent::Kind::Up, *at);
      Frames(1);
      return;
    }
    case K::Release: {
      Vec2 at = last_press_;
      if (step.target.point || !step.target.path.empty()) {
        auto aimed = Aim(script, step, step.target);
        if (!aimed) return;
        at = *aimed;
      }
      Pointer(PointerEvent::Kind::Up, at);
      Frames(1);
      return;
    }
    case K::Drag: {
      auto from = Aim(script, step, step.target);
      auto to = from ? Aim(script, step, step.to) : std::nullopt;
      if (!from || !to) return;
      Pointer(PointerEvent::Kind::Down, *from);
      Frames(1);
      long long n = std::max<long long>(1, frames_for(step.seconds));
      for (long long i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n);
        Pointer(PointerEvent::Kind::Move, {from->x + (to->x - from->x) * t, from->y + (to->y - from->y) * t});
        Frames(1);
      }
      Pointer(PointerEvent::Kind::Up, *to);
      Frames(1);
      return;
    }
    case K::Wait:
      Frames(frames_for(step.seconds));
      return;
    case K::Frames:
      Frames(step.frames);
      return;
    case K::ExpectScene: {
      engine::Scene* scene = engine_.scenes().active_scene();
      std::string name = scene ? scene->name() : "(none)";
      if (name != step.text) Fail(script, step, "expected scene '" + step.text + "', the current one is '" + name + "'");
      return;
    }
    case K::ExpectActive:
    case K::ExpectInactive: {
      engine::GameObject* object = engine_.scenes().FindPath(step.text);
      bool want = step.kind == K::ExpectActive;
      if (!object) {
        if (want) Fail(script, step, "expected '" + step.text + "' active, there is no such object");
        return;
      }
      if (object->active_in_hierarchy() != want) {
        Fail(script, step, "expected '" + step.text + "' " + (want ? "active" : "inactive") + ", it is " +
                               (want ? "inactive" : "active"));
      }
      return;
    }
    case K::ExpectPref: {
      // What the save file holds, not what is in memory: a value counts once it is saved.
      // Read without the store, so a broken file is reported, not moved aside.
      std::ifstream in(engine_.prefs().file());
      std::stringstream text;
      text << in.rdbuf();
      engine::PrefsParseError error;
      auto saved = engine::ParsePrefs(text.str(), &error);
      if (!saved) {
        Fail(script, step, "the save file is broken at line " + std::to_string(error.line) + ": " + error.message);
        return;
      }
      auto it = saved->find(step.text);
      std::string got = "nothing";
      bool same = false;
      if (it != saved->end()) {
        std::visit([&](const auto& v) { got = FormatValue(v); }, it->second);
        if (auto* want = std::get_if<long long>(&step.pref_value)) {
          auto* have = std::get_if<int>(&it->second);
          same = have && *have == *want;
        } else if (auto* want_f = std::get_if<double>(&step.pref_value)) {
          auto* have = std::get_if<float>(&it->second);
          same = have && std::fabs(*have - *want_f) < 1e-4;
        } else if (auto* want_t = std::get_if<std::string>(&step.pref_value)) {
          auto* have = std::get_if<std::string>(&it->second);
          same = have && *have == *want_t;
        }
      }
      if (!same) Fail(script, step, "the save file holds " + got + " for '" + step.text + "'");
      return;
    }
    case K::Screenshot: {
      if (screenshot_dir_.empty()) {
        engine_.log().Info("screenshot '" + step.text + "' skipped (no --screenshot-dir)");
        return;
      }
      std::filesystem::create_directories(screenshot_dir_);
      std::string file = (std::filesystem::path(screenshot_dir_) / (step.text + ".png")).string();
      std::string error;
      if (!engine_.backend().SaveScreenshot(engine_.BuildDrawList(), file, &error)) {
        Fail(script, step, "screenshot failed: " + error);
      }
      return;
    }
    case K::Key:
      if (!inject_app_event_) {
        Fail(script, step, "this run takes no key events");
        return;
      }
      inject_app_event_(step.app_event);
      Frames(1);
      return;
    case K::ExpectApp:
      if (std::string differs = CheckApp(engine_, step.app); !differs.empty()) Fail(script, step, "expect_app: " + differs);
      return;
    case K::Log:
      engine_.log().Info(step.text);
      return;
  }
}

int ScriptRunner::Run(const Script& script) {
  failures_ = 0;
  for (auto& step : script.steps) {
    if (engine_.quit_requested()) break;
    RunStep(script, step);
  }
  return failures_;
}

}  // namespace app
