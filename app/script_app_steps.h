#pragma once

#include <optional>
#include <string>

#include <yaml-cpp/yaml.h>

#include "engine/engine.h"
#include "engine/input/key_event.h"

namespace app {

// What `expect_app` checks; a key the step leaves out is not checked.
struct AppExpectation {
  std::optional<bool> paused;
  std::optional<bool> muted;
  std::optional<bool> fullscreen;
};

// `key: NAME`: escape, back, f11, alt+enter, and the window's focus_lost, focus_gained,
// background and foreground. nullopt and a message listing the names for anything else.
std::optional<engine::AppEvent> ReadKeyStep(const YAML::Node& value, std::string* error);

// `expect_app: {paused: true, muted: true, fullscreen: false}`.
std::optional<AppExpectation> ReadExpectAppStep(const YAML::Node& value, std::string* error);

// What differs from `want`, as "paused is false, muted is false"; empty when all holds.
std::string CheckApp(engine::Engine& engine, const AppExpectation& want);

}  // namespace app
