/*
 * Turns YAML text into a flat list of steps. LoadScript reads a file and passes its list to
 * ReadScript, which also takes a list the caller already has. ReadSteps walks the entries, giving
 * plain steps to StepReader and include steps to ReadInclude, which calls ReadSteps again for the
 * other file. The step list, the error list and the chain of open files are shared through that
 * recursion, so included steps land in place and errors from several steps are gathered in one
 * pass. If an error was added, the caller gets no script.
 */
#include "app/script.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <yaml-cpp/yaml.h>

#include "engine/data/field_traits.h"
#include "engine/data/yaml_text.h"

namespace app {

namespace {

constexpr double kMaxSeconds = 3600;
// 864000 frames, four hours of game time at 60 frames a second. The LL keeps the product in the
// type that WholeNumber takes.
constexpr long long kMaxFrames = 3600LL * 240;

// Reads the steps of one file. The readers below return false on a bad value after adding an
// error, and test IsDefined first, because yaml-cpp throws when the node of a missing key is asked
// for its type or mark.
class StepReader {
 public:
  StepReader(const std::string& file, std::vector<std::string>* errors) : file_(file), errors_(errors) {}

  // A missing key is reported at the step it belongs to.
  void Error(const YAML::Node& at, const std::string& message) {
    // yaml-cpp counts lines from 0. A missing key has no mark of its own, so the line that Read
    // stored for the current step is used.
    int line = at.IsDefined() ? at.Mark().line + 1 : step_line_;
    errors_->push_back(file_ + ":" + std::to_string(line) + ": " + message);
  }

  bool Number(const YAML::Node& n, double& out) {
    if (!n.IsDefined()) {
      Error(n, "a key of this step is missing");
      return false;
    }
    if (n.IsScalar()) {
      if (auto value = engine::ParseFiniteNumber(n.Scalar())) {
        out = *value;
        return true;
      }
    }
    Error(n, "expected a finite decimal number");
    return false;
  }

  // A duration from 0 up to an hour of game time.
  bool Seconds(const YAML::Node& n, float& out) {
    double value = 0;
    if (!Number(n, value)) return false;
    // Both ends are allowed: 0 and 3600 pass, 3600.5 does not.
    if (value < 0 || value > kMaxSeconds) {
      Error(n, "expected seconds from 0 to " + std::to_string(static_cast<int>(kMaxSeconds)));
      return false;
    }
    out = static_cast<float>(value);
    return true;
  }

  bool WholeNumber(const YAML::Node& n, long long min, long long max, long long& out) {
    if (!n.IsDefined()) {
      Error(n, "a key of this step is missing");
      return false;
    }
    if (n.IsScalar()) {
      const std::string& text = n.Scalar();
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
      // from_chars stops at the first character it cannot use, so the end must be reached: "12"
      // passes, "12x" and "12.5" do not. A number outside the range has already been written to
      // out, so out counts only when this returns true.
      if (!text.empty() && ec == std::errc() && end == text.data() + text.size() && out >= min && out <= max) {
        return true;
      }
    }
    Error(n, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    return false;
  }

  // A picture's name: a file inside the screenshot folder, never a path out of it.
  bool ScreenshotName(const YAML::Node& n, std::string& out) {
    if (!Text(n, out)) return false;
    // The empty test must come first, since front() on an empty string is undefined. "menu"
    // passes; "../menu" fails for its slash and ".." for its leading dot.
    if (!out.empty() && out.find_first_of("/\\") == std::string::npos && out.front() != '.') return true;
    Error(n, "a screenshot's name is a plain file name (no folders, not starting with '.')");
    return false;
  }

  bool Target(const YAML::Node& n, ScriptTarget& out) {
    if (!n.IsDefined()) {
      Error(n, "a key of this step is missing");
      return false;
    }
    // Only a text that starts with '/' is a path. The form decides which member of the target is
    // set: "/Root/Child" fills path, [120, 64] fills point, and the other one stays empty.
    if (n.IsScalar() && !n.Scalar().empty() && n.Scalar()[0] == '/') {
      out.path = n.Scalar();
      return true;
    }
    if (n.IsSequence() && n.size() == 2) {
      double x = 0, y = 0;
      if (!Number(n[0], x) || !Number(n[1], y)) return false;
      out.point = engine::Vec2{static_cast<float>(x), static_cast<float>(y)};
      return true;
    }
    Error(n, "expected an object path \"/Root/Child\" or a screen point [x, y]");
    return false;
  }

  bool Text(const YAML::Node& n, std::string& out) {
    if (!n.IsDefined()) {
      Error(n, "a key of this step is missing");
      return false;
    }
    if (n.IsScalar()) {
      out = n.Scalar();
      return true;
    }
    Error(n, "expected a text");
    return false;
  }

  // Maps the one key of an entry to a kind and reads its value into the fields that kind uses.
  // Returns nullopt for a bad step, so a half-filled one never reaches the list.
  std::optional<ScriptStep> Read(const YAML::Node& entry) {
    if (!entry.IsMap() || entry.size() != 1) {
      Error(entry, "each step is one key: tap, press, release, hold, drag, wait, frames, expect_scene, "
                   "expect_active, expect_inactive, expect_pref, screenshot, log, select, expect_item, "
                   "expect_no_item, expect_pieces, key, expect_app or include");
      return std::nullopt;
    }
    auto item = *entry.begin();
    const std::string key = item.first.Scalar();
    // Being const, a lookup of a missing key gives an undefined node and leaves the document as it
    // was.
    const YAML::Node v = item.second;
    ScriptStep step;
    step.file = file_;
    step.line = item.first.Mark().line + 1;
    // Must be set before the value is read: Error falls back on it for missing keys and would
    // otherwise name the line of the step before.
    step_line_ = step.line;
    using K = ScriptStep::Kind;
    bool ok = true;
    double number = 0;
    if (key == "tap" || key == "press") {
      step.kind = key == "tap" ? K::Tap : K::Press;
      ok = Target(v, step.target);
    } else if (key == "release") {
      step.kind = K::Release;
      // A bare "release:" has a null value and leaves the target empty; the runner then lets go
      // where the last press was.
      if (!v.IsNull()) ok = Target(v, step.target);
    } else if (key == "hold") {
      step.kind = K::Hold;
      // IsMap comes first because yaml-cpp throws when a scalar is looked up by key. The chain
      // stops at the first bad part, so one step reports one error here.
      ok = v.IsMap() && Target(v["target"], step.target) && Seconds(v["seconds"], step.seconds);
    } else if (key == "drag") {
      step.kind = K::Drag;
      ok = v.IsMap() && Target(v["from"], step.target) && Target(v["to"], step.to);
      // The default for a drag that gives no time; it has to stand before the optional key is read
      // over it.
      step.seconds = 0.3f;
      if (ok && v["seconds"]) ok = Seconds(v["seconds"], step.seconds);
    } else if (key == "wait") {
      step.kind = K::Wait;
      ok = Seconds(v, step.seconds);
    } else if (key == "frames") {
      step.kind = K::Frames;
      ok = WholeNumber(v, 0, kMaxFrames, step.frames);
    } else if (key == "screenshot") {
      step.kind = K::Screenshot;
      ok = ScreenshotName(v, step.text);
    } else if (key == "expect_scene" || key == "log") {
      step.kind = key == "expect_scene" ? K::ExpectScene : K::Log;
      ok = Text(v, step.text);
    } else if (key == "expect_active" || key == "expect_inactive") {
      step.kind = key == "expect_active" ? K::ExpectActive : K::ExpectInactive;
      ok = Text(v, step.text);
    } else if (key == "select" || key == "expect_item" || key == "expect_no_item") {
      step.kind = key == "select" ? K::Select : key == "expect_item" ? K::ExpectItem : K::ExpectNoItem;
      ok = Text(v, step.text);
    } else if (key == "expect_pieces") {
      step.kind = K::ExpectPieces;
      ok = Number(v, number) && number >= 0;
      step.frames = static_cast<long long>(number);
    } else if (key == "expect_pref") {
      step.kind = K::ExpectPref;
      ok = v.IsMap() && Text(v["key"], step.text);
      // The first of int, float and text that is present decides the type; one further down the
      // chain is not looked at. The type matters, as PrefMatches does not match an int with a
      // saved float.
      if (ok && v["int"]) {
        long long whole = 0;
        // Saved whole numbers are of type int, so one outside that range could never match and is
        // refused here.
        ok = WholeNumber(v["int"], INT_MIN, INT_MAX, whole);
        step.pref_value = whole;
      } else if (ok && v["float"]) {
        ok = Number(v["float"], number);
        step.pref_value = number;
      } else if (ok && v["text"]) {
        std::string t;
        ok = Text(v["text"], t);
        step.pref_value = t;
      } else if (ok) {
        Error(v, "expect_pref needs int, float or text");
        ok = false;
      }
    } else if (key == "key" || key == "expect_app") {
      std::string message;
      if (key == "key") {
        step.kind = K::Key;
        auto event = ReadKeyStep(v, &message);
        if (event) step.app_event = *event;
        ok = event.has_value();
      } else {
        step.kind = K::ExpectApp;
        auto want = ReadExpectAppStep(v, &message);
        if (want) step.app = *want;
        ok = want.has_value();
      }
      // ReadKeyStep and ReadExpectAppStep know neither file nor line; they only fill the message,
      // and the position is added here.
      if (!ok) Error(v, message);
    } else {
      Error(item.first, "unknown step '" + key + "'");
      return std::nullopt;
    }
    if (!ok) {
      bool needs_keys = key == "hold" || key == "drag" || key == "expect_pref";
      // For a value that is no mapping, the && chains above stopped at IsMap before a reader could
      // add an error, so it is added here. When the value is a mapping, the reader that failed has
      // already reported it.
      if (needs_keys && !v.IsMap()) Error(v, "the step '" + key + "' takes a mapping of its keys");
      return std::nullopt;
    }
    return step;
  }

 private:
  std::string file_;
  std::vector<std::string>* errors_;
  int step_line_ = 0;
};

}  // namespace

ScriptStep TapStep(const std::string& path) {
  ScriptStep s;
  s.kind = ScriptStep::Kind::Tap;
  s.target.path = path;
  return s;
}

ScriptStep TapStep(engine::Vec2 point) {
  ScriptStep s;
  s.kind = ScriptStep::Kind::Tap;
  s.target.point = point;
  return s;
}

ScriptStep WaitStep(float seconds) {
  ScriptStep s;
  s.kind = ScriptStep::Kind::Wait;
  s.seconds = seconds;
  return s;
}

namespace {

// The files being read, outermost first: an include of one of them is a cycle.
using IncludeChain = std::vector<std::filesystem::path>;

std::optional<YAML::Node> ReadScriptYaml(const std::string& file, std::vector<std::string>* errors) {
  std::ifstream in(file);
  // Checked apart from parsing, because a stream that did not open would give an empty text, which
  // looks like an empty script.
  if (!in) {
    errors->push_back(file + ": cannot read the script");
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    // Everything in the file is read: a second document or junk after the list is an error.
    std::vector<YAML::Node> documents = engine::LoadAllYaml(text.str());
    if (documents.size() > 1) {
      errors->push_back(file + ":" + std::to_string(documents[1].Mark().line + 1) +
                        ": a script is one list of steps; something follows it");
      return std::nullopt;
    }
    // An empty file gives a null node, which ReadSteps then refuses because it is not a list.
    return documents.empty() ? YAML::Node() : documents.front();
  } catch (const YAML::Exception& e) {
    errors->push_back(file + ":" + std::to_string(e.mark.line + 1) + ": bad YAML: " + e.msg);
    return std::nullopt;
  }
}

// The form in which files are compared for cycles. Resolving links and dots lets two spellings of
// one file compare equal; if the file system reports an error, the path is only tidied as text.
std::filesystem::path ChainEntry(const std::string& file) {
  std::error_code ec;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(file, ec);
  return ec ? std::filesystem::path(file).lexically_normal() : canonical;
}

// Declared ahead because ReadInclude and ReadSteps call each other.
bool ReadSteps(const YAML::Node& list, const std::string& file, IncludeChain& chain, std::vector<ScriptStep>& steps,
               std::vector<std::string>* errors);

// `include: PATH` in `file`: the steps of PATH, relative to `file`, in place of the step.
bool ReadInclude(const YAML::Node& path, const std::string& file, IncludeChain& chain, std::vector<ScriptStep>& steps,
                 std::vector<std::string>* errors) {
  const std::string at = file + ":" + std::to_string(path.Mark().line + 1) + ": ";
  if (!path.IsScalar() || path.Scalar().empty() || std::filesystem::path(path.Scalar()).is_absolute()) {
    errors->push_back(at + "include names a script file by a path relative to this one");
    return false;
  }
  // The base is the folder of the including file, not the working directory: "../common.yaml" in
  // "tests/a/main.yaml" becomes "tests/common.yaml".
  const std::string included = (std::filesystem::path(file).parent_path() / path.Scalar()).lexically_normal().string();
  const std::filesystem::path entry = ChainEntry(included);
  if (std::find(chain.begin(), chain.end(), entry) != chain.end()) {
    std::string cycle;
    // Starts at the earlier occurrence, so files that merely lead to the cycle are left out. With
    // a.yaml including b.yaml and b.yaml including a.yaml, the text is "a.yaml -> b.yaml ->
    // a.yaml".
    for (auto it = std::find(chain.begin(), chain.end(), entry); it != chain.end(); ++it) {
      cycle += it->filename().string() + " -> ";
    }
    errors->push_back(at + "include cycle: " + cycle + entry.filename().string());
    return false;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(included, ec)) {
    errors->push_back(at + "cannot include '" + path.Scalar() + "': no script file at " + included);
    return false;
  }
  auto root = ReadScriptYaml(included, errors);
  if (!root) return false;
  // On the chain only while its steps are read. Taking it off afterwards lets a script include the
  // same file twice in a row, which is no cycle.
  chain.push_back(entry);
  const bool read = ReadSteps(*root, included, chain, steps, errors);
  chain.pop_back();
  return read;
}

bool ReadSteps(const YAML::Node& list, const std::string& file, IncludeChain& chain, std::vector<ScriptStep>& steps,
               std::vector<std::string>* errors) {
  StepReader reader(file, errors);
  if (!list.IsSequence()) {
    reader.Error(list, "a script is a list of steps");
    return false;
  }
  // The list may already hold errors from the caller or an outer file, so success means that it
  // did not grow, not that it is empty.
  size_t errors_before = errors->size();
  for (auto entry : list) {
    // Includes are taken out before Read, which makes one step of an entry and has no kind for
    // them.
    if (entry.IsMap() && entry.size() == 1 && entry.begin()->first.Scalar() == "include") {
      // The result can be dropped: a failed include has added to errors, and the count below sees
      // it. Going on shows the errors of later steps too.
      ReadInclude(entry.begin()->second, file, chain, steps, errors);
    } else if (auto step = reader.Read(entry)) {
      steps.push_back(*step);
    }
  }
  return errors->size() == errors_before;
}

}  // namespace

std::optional<Script> ReadScript(const YAML::Node& list, const std::string& file, std::vector<std::string>* errors) {
  // The chain starts with the file itself, so a script that includes itself directly is caught at
  // the first include.
  IncludeChain chain{ChainEntry(file)};
  Script script;
  script.file = file;
  if (!ReadSteps(list, file, chain, script.steps, errors)) return std::nullopt;
  return script;
}

std::optional<Script> LoadScript(const std::string& file, std::vector<std::string>* errors) {
  auto root = ReadScriptYaml(file, errors);
  if (!root) return std::nullopt;
  return ReadScript(*root, file, errors);
}

}  // namespace app
