/*
 * Turns the command line into an Options in one pass from left to right, and starts nothing
 * itself. The first mistake ends the parse with a message in *error and no result. When an option
 * is repeated the later value replaces the earlier, except for --show, which collects its values.
 * The one rule that spans two options is checked after the loop, so their order on the command
 * line does not matter.
 */
#include "app/options.h"

#include <charconv>
#include <cstdlib>

#include "engine/platform/device.h"

namespace app {

namespace {

// The whole text must be the number: "12x", "+5", an empty text and a value too large for long
// long are refused. "-5" is accepted here, so the callers check the range themselves.
bool ParseNumber(const std::string& text, long long& out) {
  auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

}  // namespace

// Written by hand beside the parser, so a new option or a changed default has to be entered here
// too; 540x960, for one, is also the fallback size of the runs in game_app.cpp.
const char* UsageText() {
  return "Usage: whiskerlock [options]\n"
         "  --headless             run without a window\n"
         "  --play SCRIPT          drive the game with a scripted playthrough (YAML); exits 1 on a failed\n"
         "                         expectation\n"
         "  --frames N             stop after N frames\n"
         "  --dt SECONDS           fixed frame time of headless runs (default 1/60)\n"
         "  --screenshot-dir DIR   where the script's screenshots go\n"
         "  --screenshot FILE      write a picture of the last frame (with --scene: a review aid)\n"
         "  --simulate-cvd KIND    screenshots as a colour-blind player sees them: deutan, protan, tritan\n"
         "  --scene NAME           start in this scene instead of the first of the build list\n"
         "  --show PATH            activate this object before the first frame (repeatable)\n"
         "  --prefs FILE           the save file (default: the user's data folder)\n"
         "  --assets DIR           where the game's assets are\n"
         "  --font FILE            the font for texts (default: Noto Sans CJK through fontconfig)\n"
         "  --lang CODE            device language: ja, en, zh-Hans (zh_CN), zh-Hant (zh_TW, zh_HK), ko\n"
         "  --size WxH             screen size in pixels (default 540x960)\n"
         "  --seed N               seed of the random draws\n"
         "  --solve STEPS          play the step graph to the clear (in --orders K orders, drawn from --seed)\n"
         "  --orders K             how many orders --solve plays (default 1: the file's own)\n"
         "  --monkey SEED          play --events N seeded random events (default 300), then --then-solve STEPS\n"
         "  --events N             how many random events --monkey plays\n"
         "  --then-solve STEPS     the step graph the monkey's run is solved with\n"
         "  --audit [SCENE]        audit hints, texts, touch targets and ways back (default: every scene)\n"
         "  --steps-dir DIR        where the step graphs are (default: the source tree's tests/e2e)\n"
         "  --check-data           check every data file and exit (non-zero when any has errors)\n"
         "  --list-components      print every component type with its fields and exit\n"
         "  --verbose              log debug lines too\n"
         "  --quiet                log only warnings and errors\n"
         "  --version              the game's version\n"
         "  --help                 this text\n";
}

std::string VersionText() { return std::string("whiskerlock ") + WL_VERSION; }

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option and moves i on to it, so the loop does not read the
    // value as an option of its own. At the end of the line, or before another "--" option, it
    // sets *error, and the caller just returns nullopt.
    auto value = [&](std::string& out) {
      // "--frames --prefs x" must not take "--prefs" as the count.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        *error = a + " needs a value (see --help)";
        return false;
      }
      // A value with a single dash, such as -5, gets through here and is left to the option's own
      // check.
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--check-data") {
      o.check_data = true;
    } else if (a == "--list-components") {
      o.list_components = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--solve") {
      if (!value(o.solve_file)) return std::nullopt;
    } else if (a == "--then-solve") {
      if (!value(o.then_solve_file)) return std::nullopt;
    } else if (a == "--steps-dir") {
      if (!value(o.steps_dir)) return std::nullopt;
    } else if (a == "--audit") {
      o.audit = true;
      // The scene is optional, so the next argument is taken unless it starts with "--": "--audit
      // --lang en" leaves the scene empty, while a plain word after --audit is read as its name.
      if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.audit_scene = args[++i];
    } else if (a == "--orders" || a == "--events" || a == "--monkey") {
      if (!value(v)) return std::nullopt;
      long long n = 0;
      // Zero is allowed for --events and --monkey, as no events and seed 0 both make sense, but
      // --orders needs at least one order to play.
      if (!ParseNumber(v, n) || n < 0 || (a == "--orders" && n < 1)) {
        *error = a + " takes a whole number, not '" + v + "'";
        return std::nullopt;
      }
      if (a == "--orders") o.orders = static_cast<int>(n);
      if (a == "--events") o.events = static_cast<int>(n);
      if (a == "--monkey") {
        o.monkey = true;
        // The check above has ruled out negative numbers, so the conversion to unsigned keeps the
        // value.
        o.monkey_seed = static_cast<unsigned long long>(n);
      }
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--verbose") {
      o.log_level = engine::LogLevel::Debug;
    } else if (a == "--quiet") {
      // Sets the same field as --verbose, so the later of the two wins.
      o.log_level = engine::LogLevel::Warning;
    } else if (a == "--play") {
      if (!value(o.play_script)) return std::nullopt;
    } else if (a == "--screenshot-dir") {
      if (!value(o.screenshot_dir)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot_file)) return std::nullopt;
    } else if (a == "--simulate-cvd") {
      if (!value(v)) return std::nullopt;
      // Names are matched exactly, in lower case; "normal" is not among them, as leaving the
      // option out means the same.
      auto vision = ColourVisionNamed(v);
      if (!vision) {
        *error = "--simulate-cvd takes deutan, protan or tritan, not '" + v + "'";
        return std::nullopt;
      }
      o.simulate_cvd = *vision;
    } else if (a == "--scene") {
      if (!value(o.start_scene)) return std::nullopt;
    } else if (a == "--show") {
      if (!value(v)) return std::nullopt;
      // Kept in the order given, which is the order in which the objects are activated.
      o.show_paths.push_back(v);
    } else if (a == "--prefs") {
      if (!value(o.prefs_file)) return std::nullopt;
    } else if (a == "--assets") {
      if (!value(o.assets_dir)) return std::nullopt;
    } else if (a == "--font") {
      if (!value(o.font_file)) return std::nullopt;
    } else if (a == "--lang") {
      if (!value(o.lang)) return std::nullopt;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      // Parses straight into the options; a half-made result does not matter, because on failure
      // the whole Options is dropped. Negative counts are refused because the runs read a negative
      // number of frames as no limit given.
      if (!ParseNumber(v, o.frames) || o.frames < 0) {
        *error = "--frames takes a whole number of frames, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      // Read as a signed number, so the largest seed is 9223372036854775807; a larger one is
      // refused as no whole number.
      long long seed = 0;
      if (!ParseNumber(v, seed) || seed < 0) {
        *error = "--seed takes a whole number, not '" + v + "'";
        return std::nullopt;
      }
      o.seed = static_cast<unsigned long long>(seed);
      // Tells an explicit --seed 0 apart from no seed at all.
      o.seeded = true;
    } else if (a == "--dt") {
      if (!value(v)) return std::nullopt;
      char* end = nullptr;
      double dt = std::strtod(v.c_str(), &end);
      // The end pointer catches leftovers, as in "0.02s". The range is written as a negated test
      // so that NaN is refused too, since each comparison with it is false. An empty text reads as
      // 0 and fails the range; 1 itself is allowed.
      if (end != v.c_str() + v.size() || !(dt > 0 && dt <= 1)) {
        *error = "--dt takes seconds between 0 and 1, not '" + v + "'";
        return std::nullopt;
      }
      o.dt = static_cast<float>(dt);
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      auto size = engine::ParseScreenSize(v);
      if (!size) {
        *error = "--size takes WIDTHxHEIGHT in pixels, such as 540x960, not '" + v + "'";
        return std::nullopt;
      }
      // Width and height are set together, so the command line cannot give one without the other.
      o.width = size->first;
      o.height = size->second;
    } else {
      *error = "unknown option '" + a + "' (see --help)";
      return std::nullopt;
    }
  }
  // Checked here because --then-solve may come after --monkey. The reverse is not an error:
  // --then-solve without --monkey is accepted.
  if (o.monkey && o.then_solve_file.empty()) {
    *error = "--monkey needs --then-solve STEPS";
    return std::nullopt;
  }
  return o;
}

}  // namespace app
