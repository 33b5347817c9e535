/*
 * Reads YAML nodes into field values for the FieldTraits templates, so that the code that does not
 * depend on the field type sits in one place. A loader checks the node, turns its text into a
 * value and reports a bad one to the LoadContext at the node's position; the bool result tells the
 * caller whether to store the value. Enum names come from a table shared by the program, which has
 * to be filled before enum fields are read by name. Object paths are not followed here but queued
 * in the context until the tree is built.
 */
#include "engine/data/field_traits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>

#include "engine/core/number_text.h"
#include "engine/data/object_path.h"
#include "engine/scene/object_template.h"

namespace engine {

namespace {

// The static sits inside the function so that it is built on first use, even when names are
// registered while other globals are still being initialised. A std::map keeps its entries in
// place, so a pointer from FindFor survives the registration of further types.
std::map<std::type_index, EnumNames::Entries>& EnumTable() {
  static std::map<std::type_index, EnumNames::Entries> table;
  return table;
}

// The undefined check comes first because yaml-cpp throws when some undefined nodes are asked for
// their type. A null node falls through to the last line.
std::string Quote(const YAML::Node& n) {
  if (!n.IsDefined()) return "nothing";
  if (n.IsScalar()) return "'" + n.Scalar() + "'";
  if (n.IsSequence()) return "a list";
  if (n.IsMap()) return "a mapping";
  return "nothing";
}

// The whole text has to be a decimal number: "-12" passes, while "12a", "+5", " 5" and a number
// too large for long long fail. A failed call may still have changed `out`: "12a" leaves 12 in it.
bool ParseLongLong(const std::string& s, long long& out) {
  auto result = std::from_chars(s.data(), s.data() + s.size(), out);
  return result.ec == std::errc() && result.ptr == s.data() + s.size() && !s.empty();
}

}  // namespace

std::optional<double> ParseFiniteNumber(std::string_view text) {
  // Decimal only: no hex floats, no nan or inf, nothing beyond the range of a double.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // One plus sign was dropped above, so "+5" reads as 5; a second one is refused here, which makes
  // "++5" an error.
  if (text.empty() || text.front() == '+') return std::nullopt;
  double value = 0;
  auto result = ReadFloat(text.data(), text.data() + text.size(), value);
  // The end pointer check refuses trailing text, as in "1.5x".
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

namespace {

// Unlike ParseLongLong, this leaves `out` alone when the text is no number.
bool ParseDouble(const std::string& s, double& out) {
  auto value = ParseFiniteNumber(s);
  if (value) out = *value;
  return value.has_value();
}

// Fits a float: 1e300 would become infinity.
bool ParseFloat(const std::string& s, double& out) {
  return ParseDouble(s, out) && std::fabs(out) <= std::numeric_limits<float>::max();
}

}  // namespace

// Registering a type again replaces its names.
void EnumNames::RegisterFor(std::type_index type, Entries entries) { EnumTable()[type] = std::move(entries); }

// Returns nullptr for a type without names, which LoadEnum treats differently from an empty list:
// without names it takes any int, with an empty list it refuses each number.
const EnumNames::Entries* EnumNames::FindFor(std::type_index type) {
  auto it = EnumTable().find(type);
  return it == EnumTable().end() ? nullptr : &it->second;
}

namespace field_detail {

// Takes just the eight spellings below, so "TRUE" and "1" are errors. On failure `out` keeps its
// value.
bool LoadBool(const YAML::Node& n, bool& out, LoadContext& ctx) {
  if (!n.IsDefined()) {
    ctx.Error(n, "a value is missing");
    return false;
  }
  if (n.IsScalar()) {
    const std::string& s = n.Scalar();
    // The comma operator stores the value and then returns true for success; the "false" line
    // likewise returns true.
    if (s == "true" || s == "True" || s == "yes" || s == "on") return out = true, true;
    if (s == "false" || s == "False" || s == "no" || s == "off") return out = false, true;
  }
  ctx.Error(n, "expected true or false, got " + Quote(n));
  return false;
}

// `out` is written before the range is checked: with the range 0 to 255, the text "300" leaves 300
// in `out` and returns false. Callers must use it only after true.
bool LoadInt(const YAML::Node& n, long long& out, LoadContext& ctx, long long min, long long max) {
  if (!n.IsDefined()) {
    ctx.Error(n, "a value is missing");
    return false;
  }
  if (n.IsScalar() && ParseLongLong(n.Scalar(), out)) {
    if (out >= min && out <= max) return true;
    ctx.Error(n, "the whole number " + n.Scalar() + " lies outside " + std::to_string(min) + " to " +
                     std::to_string(max));
    return false;
  }
  // A number too large for long long also ends here, since ParseLongLong refuses it before there
  // is a value to compare with the range.
  ctx.Error(n, "expected a whole number, got " + Quote(n));
  return false;
}

// Double fields come through here as well, so they share the range of a float: "1e300" is refused
// although a double could hold it. `out` may have changed on failure.
bool LoadFloat(const YAML::Node& n, double& out, LoadContext& ctx) {
  if (!n.IsDefined()) {
    ctx.Error(n, "a value is missing");
    return false;
  }
  if (n.IsScalar() && ParseFloat(n.Scalar(), out)) return true;
  ctx.Error(n, "expected a finite decimal number, got " + Quote(n));
  return false;
}

// A missing or null value counts as an empty text, not as an error. Other scalars keep their
// spelling, so an unquoted 1.50 gives "1.50".
bool LoadText(const YAML::Node& n, std::string& out, LoadContext& ctx) {
  if (!n.IsDefined() || n.IsNull()) {
    out.clear();
    return true;
  }
  if (n.IsScalar()) {
    out = n.Scalar();
    return true;
  }
  ctx.Error(n, "expected a text, got " + Quote(n));
  return false;
}

// The names Off and On, for example, give "enum (Off, On)".
std::string EnumKind(const EnumNames::Entries* names) {
  if (!names) return "enum (number)";
  std::string kind = "enum (";
  for (size_t i = 0; i < names->size(); ++i) {
    if (i) kind += ", ";
    kind += (*names)[i].first;
  }
  return kind + ")";
}

// A number is tried before the names, so a name made of digits alone would never be matched by its
// text. `out` changes only on success.
bool LoadEnum(const YAML::Node& n, const EnumNames::Entries* names, int& out, LoadContext& ctx) {
  if (!n.IsDefined()) {
    ctx.Error(n, "a value is missing");
    return false;
  }
  if (!n.IsScalar()) {
    ctx.Error(n, "expected an enumeration value, got " + Quote(n));
    return false;
  }
  long long number = 0;
  if (ParseLongLong(n.Scalar(), number)) {
    bool known = !names && number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    // The comparison is made in long long, before the cast to int, so a huge number cannot wrap
    // round to a known value.
    for (size_t i = 0; names && i < names->size(); ++i) known |= (*names)[i].second == number;
    if (known) {
      out = static_cast<int>(number);
      return true;
    }
    ctx.Error(n, "no enumeration value has the number " + n.Scalar());
    return false;
  }
  std::vector<std::string> candidates;
  for (size_t i = 0; names && i < names->size(); ++i) {
    if ((*names)[i].first == n.Scalar()) {
      out = (*names)[i].second;
      return true;
    }
    candidates.push_back((*names)[i].first);
  }
  std::string hint = SuggestName(n.Scalar(), candidates);
  ctx.Error(n, "unknown enumeration value '" + n.Scalar() + "'" + (hint.empty() ? "" : "; " + hint));
  return false;
}

// A list shorter than `count` leaves the remaining elements as the caller filled them, which is
// how callers give defaults. A bad number stops the loop after earlier ones were written, so pass
// a temporary array.
bool LoadFloats(const YAML::Node& n, float* out, size_t count, size_t min_count, LoadContext& ctx) {
  if (!n.IsDefined()) {
    ctx.Error(n, "a value is missing");
    return false;
  }
  if (!n.IsSequence() || n.size() < min_count || n.size() > count) {
    ctx.Error(n, "expected a list of " + std::to_string(min_count) +
                     (min_count == count ? "" : " to " + std::to_string(count)) + " numbers, got " + Quote(n));
    return false;
  }
  for (size_t i = 0; i < n.size(); ++i) {
    double v = 0;
    if (!n[i].IsScalar() || !ParseFloat(n[i].Scalar(), v)) {
      ctx.Error(n[i], "expected a finite decimal number, got " + Quote(n[i]));
      return false;
    }
    out[i] = static_cast<float>(v);
  }
  return true;
}

// Splits the text at the first '#': "../A/B#Type" gives the path "../A/B" and the component
// "Type". For an object path `assign` runs later, during ResolveDeferred, so whatever it captures
// must live until then.
void LoadObjectRef(const YAML::Node& n, LoadContext& ctx,
                   std::function<void(GameObject*, const std::string&, const YAML::Mark&, const std::string&)> assign) {
  std::string text;
  if (!LoadText(n, text, ctx) || text.empty()) return;
  std::string path = text, component;
  if (size_t hash = text.find('#'); hash != std::string::npos) {
    path = text.substr(0, hash);
    component = text.substr(hash + 1);
  }
  // "#Type" alone: the object the field is on.
  if (path.empty() || IsObjectPath(path)) {
    ctx.DeferObject(n, path.empty() ? "." : path,
                    [component, assign](GameObject& object, const YAML::Mark& mark, const std::string& field) {
                      assign(&object, component, mark, field);
                    });
    return;
  }
  // Without resources a template path is left unassigned, with no error.
  if (!ctx.resources()) return;
  std::string error;
  auto found = ctx.resources()->Load<ObjectTemplate>(path, &error);
  if (!found) {
    ctx.Error(n, error);
    return;
  }
  // A template is loaded by now, so `assign` runs at once with the current position and field
  // path.
  assign(found->root(), component, n.Mark(), ctx.field_path());
}

// Takes the mark and field saved when the reference was read, because the context's own field path
// has moved on by the time references resolve.
void ReportMissingComponent(LoadContext& ctx, const YAML::Mark& mark, const std::string& field,
                            const GameObject& object, const std::string& wanted) {
  ctx.Error(mark, field, "object '" + object.Path() + "' has no component " + wanted);
}

// Fields absent from the mapping keep their values. An unknown key is reported and skipped, so one
// pass can report several mistakes.
void LoadRecordFields(const RecordType& type, void* record, const YAML::Node& n, LoadContext& ctx) {
  if (!n.IsMap()) {
    ctx.Error(n, "expected a mapping of " + type.name + " fields, got " + Quote(n));
    return;
  }
  for (auto entry : n) {
    std::string key = entry.first.Scalar();
    const FieldInfo* info = type.FindField(key);
    if (!info) {
      std::string hint = SuggestName(key, type.FieldNames());
      ctx.Error(entry.first, "unknown field '" + key + "' of " + type.name + (hint.empty() ? "" : "; " + hint));
      continue;
    }
    LoadContext::FieldScope scope(ctx, key);
    info->load(record, entry.second, ctx);
  }
}

void CopyRecordFields(const RecordType& type, const void* from, void* to, CloneContext& cc) {
  for (auto& info : type.fields) info.copy(from, to, cc);
}

}  // namespace field_detail

// A text starting with '#' is read as hex digits, anything else as a list of three or four
// numbers. On an error the colour stays as it was.
void FieldTraits<Color>::Load(const YAML::Node& n, Color& out, LoadContext& ctx) {
  if (n.IsScalar() && !n.Scalar().empty() && n.Scalar()[0] == '#') {
    const std::string& s = n.Scalar();
    unsigned value = 0;
    auto digits = s.substr(1);
    auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    bool ok = result.ec == std::errc() && result.ptr == digits.data() + digits.size();
    if (ok && digits.size() == 6) {
      // "#ff8000" gives 255, 128 and 0, so about (1, 0.502, 0) with alpha 1.
      out = {((value >> 16) & 255) / 255.0f, ((value >> 8) & 255) / 255.0f, (value & 255) / 255.0f, 1};
      return;
    }
    // With eight digits alpha takes the lowest byte and the other channels move up by eight bits:
    // "#ff800080" has alpha 128 / 255, about 0.5.
    if (ok && digits.size() == 8) {
      out = {((value >> 24) & 255) / 255.0f, ((value >> 16) & 255) / 255.0f, ((value >> 8) & 255) / 255.0f,
             (value & 255) / 255.0f};
      return;
    }
    ctx.Error(n, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got '" + s + "'");
    return;
  }
  // The fourth 1 is the alpha of a list with three numbers.
  float v[4] = {1, 1, 1, 1};
  if (field_detail::LoadFloats(n, v, 4, 3, ctx)) out = {v[0], v[1], v[2], v[3]};
}

}  // namespace engine
