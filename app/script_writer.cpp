/*
 * Turns script steps into text, one line per step. FormatStep picks the layout by the step's kind
 * and fills it through small helpers for numbers, targets, quoted text and saved values;
 * FormatScript joins the lines, each ended by a newline. No state is kept between steps.
 */
#include "app/script_writer.h"

#include <cstdio>

namespace app {

namespace {

// Up to six significant digits, without trailing zeros: 0.50 gives "0.5", 1234567 gives
// "1.23457e+06".
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// A point wins over a path when both are set.
std::string Target(const ScriptTarget& t) {
  if (t.point) return "[" + Number(t.point->x) + ", " + Number(t.point->y) + "]";
  return t.path;
}

// Quotes and backslashes get a backslash in front, so that they do not end or alter the quoted
// text: a"b becomes "a\"b".
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string PrefValue(const ExpectedPref& v) {
  if (auto* i = std::get_if<long long>(&v)) return "int: " + std::to_string(*i);
  if (auto* f = std::get_if<double>(&v)) return "float: " + Number(*f);
  if (auto* t = std::get_if<std::string>(&v)) return "text: " + Quoted(*t);
  return "";
}

}  // namespace

std::string FormatStep(const ScriptStep& s) {
  using K = ScriptStep::Kind;
  switch (s.kind) {
    case K::Tap: return "- tap: " + Target(s.target);
    case K::Press: return "- press: " + Target(s.target);
    case K::Release:
      // A release may have no target; its line then ends at the colon.
      return s.target.point || !s.target.path.empty() ? "- release: " + Target(s.target) : "- release:";
    case K::Hold: return "- hold: {target: " + Target(s.target) + ", seconds: " + Number(s.seconds) + "}";
    case K::Drag:
      return "- drag: {from: " + Target(s.target) + ", to: " + Target(s.to) + ", seconds: " + Number(s.seconds) + "}";
    case K::Wait: return "- wait: " + Number(s.seconds);
    case K::Frames: return "- frames: " + std::to_string(s.frames);
    case K::ExpectScene: return "- expect_scene: " + s.text;
    case K::ExpectActive: return "- expect_active: " + s.text;
    case K::ExpectInactive: return "- expect_inactive: " + s.text;
    case K::ExpectPref: return "- expect_pref: {key: " + s.text + ", " + PrefValue(s.pref_value) + "}";
    case K::Screenshot: return "- screenshot: " + s.text;
    case K::Log: return "- log: " + Quoted(s.text);
    case K::Select: return "- select: " + s.text;
    case K::ExpectItem: return "- expect_item: " + s.text;
    case K::ExpectNoItem: return "- expect_no_item: " + s.text;
    // The piece count travels in `frames`, the field that a frames step also uses.
    case K::ExpectPieces: return "- expect_pieces: " + std::to_string(s.frames);
  }
  return "";
}

std::string FormatScript(const std::vector<ScriptStep>& steps) {
  std::string out;
  for (auto& s : steps) out += FormatStep(s) + "\n";
  return out;
}

}  // namespace app
