/*
 * Turns the preference map into text and back. FormatPrefs writes a header comment and one line
 * per entry; ParsePrefs cuts text into lines and ParseEntry splits each into kind, key and value
 * and stores it in the map. The two directions must stay in step: each escape that Quoted writes
 * has a case in Unquoted, and CheckPrefKey bars characters that would break the split. A wrong
 * line ends the parse without a map, while a warning lets it go on.
 */
#include "engine/prefs/prefs_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>

#include "engine/core/number_text.h"

namespace engine {

namespace {

constexpr const char* kHeader = "# Whiskerlock save data\n";
constexpr const char* kHexDigits = "0123456789abcdef";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsControl(char c) {
  // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20; the cast
  // lets UTF-8 text through unescaped.
  auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Line breaks must be escaped because ParsePrefs splits the file at them before it looks at
// quotes.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (IsControl(c)) {
          auto byte = static_cast<unsigned char>(c);
          out += "\\x";
          // High half first: byte 0x1b gives 1 and 11, written as "\x1b".
          out += kHexDigits[byte >> 4];
          out += kHexDigits[byte & 0xf];
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string FormatFloat(float value) {
  // The shortest text that reads back as the same float, whatever the C locale says.
  return ShortestFloatText(value);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Expects text already trimmed by the caller, since the closing quote has to be the very last
// character. On failure *problem holds the reason; on success it is left alone.
std::optional<std::string> Unquoted(std::string_view text, std::string* problem) {
  if (text.empty() || text.front() != '"') {
    *problem = "a text value must be in double quotes";
    return std::nullopt;
  }
  std::string out;
  for (size_t i = 1; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      if (i + 1 != text.size()) {
        *problem = "unexpected characters after the closing quote";
        return std::nullopt;
      }
      return out;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash at the very end has nothing to escape; the break leaves the loop and the text is
    // reported as unclosed.
    if (++i == text.size()) break;
    switch (text[i]) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x': {
        // Each digit's position is checked before it is read, so a text cut off after "\x" gives
        // -1 instead of reading past the end.
        int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
        int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) {
          *problem = "'\\x' needs two hex digits";
          return std::nullopt;
        }
        out += static_cast<char>(high * 16 + low);
        // Skips the two digits; the loop's own ++i then moves past the second one.
        i += 2;
        break;
      }
      default:
        *problem = "unknown escape '\\" + std::string(1, text[i]) + "'";
        return std::nullopt;
    }
  }
  *problem = "the text has no closing quote";
  return std::nullopt;
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  auto [end, ec] = [&] {
    if constexpr (std::is_floating_point_v<Number>) {
      return ReadFloat(text.data(), text.data() + text.size(), value);
    } else {
      return std::from_chars(text.data(), text.data() + text.size(), value);
    }
  }();
  // The whole text has to be consumed: "12abc" stops at 'a' and is refused. An int that overflows,
  // such as 3000000000, is refused through ec.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "kind key = value" into `out`; the problem when the line is wrong. A value the game
// cannot use (a number that is not finite) leaves the key out, with a note in *dropped.
std::optional<std::string> ParseEntry(std::string_view line, PrefMap& out, std::string* dropped) {
  // For "int Stage01 = 2" the kind is "int", the key "Stage01" and the value text "2". The key
  // also ends at '=', so "int Stage01=2" reads the same.
  size_t kind_end = 0;
  while (kind_end < line.size() && !IsBlank(line[kind_end])) ++kind_end;
  std::string_view kind = line.substr(0, kind_end);
  std::string_view rest = Trimmed(line.substr(kind_end));
  size_t key_end = 0;
  while (key_end < rest.size() && !IsBlank(rest[key_end]) && rest[key_end] != '=') ++key_end;
  std::string key(rest.substr(0, key_end));
  rest = Trimmed(rest.substr(key_end));
  // A key with a blank inside fails here: "int a b = 2" gives key "a" and a rest that starts with
  // 'b'.
  if (key.empty() || rest.empty() || rest.front() != '=') return "expected 'kind key = value'";
  if (auto problem = CheckPrefKey(key)) return *problem;
  std::string_view text = Trimmed(rest.substr(1));

  if (kind == "int") {
    auto value = ParseNumber<int>(text);
    if (!value) return "'" + std::string(text) + "' is not a whole number";
    out[key] = *value;
  } else if (kind == "float") {
    if (auto value = ParseNumber<float>(text); value && std::isfinite(*value)) {
      out[key] = *value;
      return std::nullopt;
    }
    // Read wide so that a value beyond a float is told apart from a line that is no number.
    double wide = 0;
    auto [end, ec] = ReadFloat(text.data(), text.data() + text.size(), wide);
    const bool read = ec == std::errc() || ec == std::errc::result_out_of_range;
    if (text.empty() || end != text.data() + text.size() || !read) {
      return "'" + std::string(text) + "' is not a number";
    }
    // Tiny values round to zero, as a float does; huge ones and nan are no volume at all.
    if (ec == std::errc() && std::fabs(wide) < 1) {
      out[key] = static_cast<float>(wide);
      return std::nullopt;
    }
    // A later line overrides an earlier one even when its value is unusable, so the earlier value
    // must not survive.
    out.erase(key);
    *dropped = "'" + key + "' holds " + std::string(text) + ", " +
               "not a number the game can use; its default is used";
  } else if (kind == "string") {
    std::string problem;
    auto value = Unquoted(text, &problem);
    if (!value) return problem;
    out[key] = std::move(*value);
  } else {
    return "unknown kind '" + std::string(kind) + "' (int, float or string)";
  }
  return std::nullopt;
}

}  // namespace

// Shared by Preferences::Set and ParseEntry. Tabs and line breaks are caught by IsControl; without
// these limits a key could end early or spill onto another line of the file.
std::optional<std::string> CheckPrefKey(std::string_view key) {
  if (key.empty()) return "a key may not be empty";
  for (char c : key) {
    if (c == ' ' || IsControl(c) || c == '=' || c == '"' || c == '\'') {
      return "key '" + std::string(key) + "' may not hold spaces, control characters, '=' or quotes";
    }
  }
  return std::nullopt;
}

std::string FormatPrefs(const PrefMap& values) {
  std::string out = kHeader;
  for (const auto& [key, value] : values) {
    if (auto* i = std::get_if<int>(&value)) {
      out += "int " + key + " = " + std::to_string(*i);
    } else if (auto* f = std::get_if<float>(&value)) {
      out += "float " + key + " = " + FormatFloat(*f);
    } else {
      // The last branch assumes a string: a further kind added to PrefValue needs its own branch,
      // or std::get throws here.
      out += "string " + key + " = " + Quoted(std::get<std::string>(value));
    }
    // The last entry gets a line break too, and ParsePrefs relies on that to notice a file that
    // was cut short.
    out += '\n';
  }
  return out;
}

std::optional<PrefMap> ParsePrefs(std::string_view text, PrefsParseError* error,
                                  std::vector<PrefsParseError>* warnings) {
  auto warn = [warnings](int line, std::string message) {
    if (warnings) warnings->push_back({line, std::move(message)});
  };
  PrefMap values;
  int line_number = 0;
  bool foreign_line_ends = false;
  // Worked out before the loop, which consumes text. An empty file counts as not ending properly
  // and gets the warning.
  const bool ends_as_written = !text.empty() && (text.back() == '\n' || text.back() == '\r');
  while (!text.empty()) {
    ++line_number;
    // "\n" as written, "\r\n" and a lone "\r" as other systems' editors leave them.
    size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end != std::string_view::npos && text[end] == '\r') {
      // "\r\n" is one line end: in "a\r\nb" end is 1 and next goes from 2 to 3, so no empty line
      // is counted and line numbers match an editor's.
      if (end + 1 < text.size() && text[end + 1] == '\n') {
        ++next;
      } else {
        foreign_line_ends = true;
      }
    }
    // Only the view moves; line still points into the caller's text.
    text.remove_prefix(next);
    line = Trimmed(line);
    if (line.empty() || line.front() == '#') continue;
    std::string dropped;
    if (auto problem = ParseEntry(line, values, &dropped)) {
      if (error) *error = {line_number, *problem};
      return std::nullopt;
    }
    if (!dropped.empty()) warn(line_number, dropped);
  }
  if (foreign_line_ends) warn(1, "lines end in a bare carriage return; read them as lines");
  if (!ends_as_written) {
    warn(std::max(line_number, 1),
         "the file does not end with a line break as the game writes it: it may have been cut short");
  }
  return values;
}

}  // namespace engine
