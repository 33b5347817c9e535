#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "app/saved_prefs.h"
#include "app/script_app_steps.h"
#include "engine/core/math.h"
#include "engine/input/key_event.h"

namespace app {

// Where a pointer step aims: an object (by path) or a screen point in pixels.
struct ScriptTarget {
  std::string path;
  std::optional<engine::Vec2> point;
};

// One step of a scripted playthrough, with the line it stands on.
struct ScriptStep {
  enum class Kind {
    Tap, Press, Release, Hold, Drag, Wait, Frames,
    ExpectScene, ExpectActive, ExpectInactive, ExpectPref, Screenshot, Log,
    Select, ExpectItem, ExpectNoItem, ExpectPieces,
    Key, ExpectApp
  };
  Kind kind = Kind::Wait;
  std::string file;  // the script file it stands in (an included file's own); empty when made in code
  int line = 0;
  ScriptTarget target;  // tap, press, release, hold; drag: from
  ScriptTarget to;      // drag
  float seconds = 0;    // wait, hold, drag
  long long frames = 0;  // frames; expect_pieces: the count
  std::string text;  // scene, object path, pref key, screenshot name, log text, item type
  ExpectedPref pref_value;
  engine::AppEvent app_event = engine::AppEvent::Back;  // key
  AppExpectation app;                                   // expect_app
};

struct Script {
  std::string file;
  std::vector<ScriptStep> steps;
};

// Steps made in code (entering a stage, the checker's taps and waits).
ScriptStep TapStep(const std::string& path);
ScriptStep TapStep(engine::Vec2 point);
ScriptStep WaitStep(float seconds);

// Reads a script file. Errors name the file and line. A step `include: OTHER.yaml` stands
// for the steps of that file (a path relative to the including file), read the same way;
// a file that includes itself, directly or through others, is an error.
std::optional<Script> LoadScript(const std::string& file, std::vector<std::string>* errors);
// Reads a list of steps that stands inside another file (a step graph's `do`).
std::optional<Script> ReadScript(const YAML::Node& list, const std::string& file, std::vector<std::string>* errors);

}  // namespace app
