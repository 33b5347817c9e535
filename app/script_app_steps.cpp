/*
 * Reads the values of the key and expect_app steps and compares the engine's state with what
 * expect_app wants. The two readers return nullopt and a message without a position, which their
 * caller adds. CheckApp later takes the expectation that was read and lists the differences.
 */
#include "app/script_app_steps.h"

#include <utility>

#include "engine/audio/audio_device.h"

namespace app {

namespace {

using engine::AppEvent;

// ReadKeyStep and the list in its error message both use this table, so a new name needs only a
// row here. Two names may stand for one event, as escape and back do.
constexpr std::pair<const char*, AppEvent> kKeyNames[] = {
    {"escape", AppEvent::Back},
    {"back", AppEvent::Back},
    {"f11", AppEvent::ToggleFullscreen},
    {"alt+enter", AppEvent::ToggleFullscreen},
    {"focus_lost", AppEvent::FocusLost},
    {"focus_gained", AppEvent::FocusGained},
    {"background", AppEvent::EnterBackground},
    {"foreground", AppEvent::EnterForeground},
};

std::string KeyNameList() {
  std::string out;
  for (const auto& [name, event] : kKeyNames) out += (out.empty() ? "" : ", ") + std::string(name);
  return out;
}

// A missing key is a success that leaves out empty, meaning not checked. Only the exact words true
// and false are taken; "yes" or "True" is an error.
bool ReadFlag(const YAML::Node& value, const char* key, std::optional<bool>& out, std::string* error) {
  const YAML::Node flag = value[key];
  if (!flag) return true;
  if (flag.IsScalar() && (flag.Scalar() == "true" || flag.Scalar() == "false")) {
    out = flag.Scalar() == "true";
    return true;
  }
  *error = std::string("expect_app: '") + key + "' is true or false";
  return false;
}

}  // namespace

std::optional<AppEvent> ReadKeyStep(const YAML::Node& value, std::string* error) {
  if (value.IsScalar()) {
    for (const auto& [name, event] : kKeyNames) {
      if (value.Scalar() == name) return event;
    }
  }
  *error = "key takes one of: " + KeyNameList();
  return std::nullopt;
}

std::optional<AppExpectation> ReadExpectAppStep(const YAML::Node& value, std::string* error) {
  AppExpectation want;
  // An empty mapping would check nothing and hold every time, so it is refused.
  if (!value.IsMap() || value.size() == 0) {
    *error = "expect_app takes a mapping of paused, muted and fullscreen";
    return std::nullopt;
  }
  for (const auto& entry : value) {
    const std::string key = entry.first.Scalar();
    // Without this, a misspelt key would be skipped by ReadFlag and its check silently lost.
    if (key != "paused" && key != "muted" && key != "fullscreen") {
      *error = "expect_app: unknown key '" + key + "' (paused, muted or fullscreen)";
      return std::nullopt;
    }
  }
  if (!ReadFlag(value, "paused", want.paused, error) || !ReadFlag(value, "muted", want.muted, error) ||
      !ReadFlag(value, "fullscreen", want.fullscreen, error)) {
    return std::nullopt;
  }
  return want;
}

std::string CheckApp(engine::Engine& engine, const AppExpectation& want) {
  std::string out;
  auto check = [&out](const char* name, const std::optional<bool>& wanted, bool is) {
    // An unset wish is passed over; a set one adds text only when it differs.
    if (wanted && *wanted != is)
      out += (out.empty() ? "" : ", ") + std::string(name) + " is " + (is ? "true" : "false");
  };
  check("paused", want.paused, engine.time().paused());
  check("muted", want.muted, engine.audio().muted());
  check("fullscreen", want.fullscreen, engine.backend().fullscreen());
  return out;
}

}  // namespace app
