/*
 * Selects at compile time, from a field's C++ type, how it is described, read from YAML and
 * copied. Lists, arrays and records pass each element or field on to its own loader, extending the
 * context's field path on the way so that errors name the exact place. Simple values are parsed
 * into a local first and stored on success, so a bad value leaves the old one. References to
 * objects are filled in later through the address of the field, which must therefore stay put
 * until the context has resolved them. When objects are duplicated, the CloneContext turns
 * references within the copied tree towards the copies.
 */
#pragma once

#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/data/component_type.h"
#include "engine/data/load_context.h"
#include "engine/resources/resources.h"

namespace engine {

// How a field of type T is read from data and copied when an object is duplicated.
// Specialise it for new field kinds; each provides Kind(), Load() and Copy().
template <class T, class Enable = void>
struct FieldTraits;

// Enumeration names for data files, registered once per enum type; without names an
// enum field takes its number.
class EnumNames {
 public:
  using Entries = std::vector<std::pair<std::string, int>>;
  // The table is keyed by the enum's type and is looked up anew by each Kind() and Load(). Names
  // therefore have to be registered before data using them is read; until then such a field takes
  // numbers only.
  template <class E>
  static void Register(Entries entries) {
    RegisterFor(std::type_index(typeid(E)), std::move(entries));
  }
  // The entries belong to the table; nullptr means that none were registered for E.
  template <class E>
  static const Entries* Find() {
    return FindFor(std::type_index(typeid(E)));
  }

 private:
  static void RegisterFor(std::type_index type, Entries entries);
  static const Entries* FindFor(std::type_index type);
};

// A decimal number as data and scripts write it; nullopt for anything else, nan, inf,
// hex floats and numbers too large for a double included.
std::optional<double> ParseFiniteNumber(std::string_view text);

namespace field_detail {
// The bool loaders here have already reported the error when they return false, so a caller just
// skips its assignment.
bool LoadBool(const YAML::Node& n, bool& out, LoadContext& ctx);
// A whole number from `min` to `max`; anything outside is a located error, never wrapped.
bool LoadInt(const YAML::Node& n, long long& out, LoadContext& ctx,
             long long min = std::numeric_limits<long long>::min(),
             long long max = std::numeric_limits<long long>::max());
bool LoadFloat(const YAML::Node& n, double& out, LoadContext& ctx);
bool LoadText(const YAML::Node& n, std::string& out, LoadContext& ctx);
bool LoadEnum(const YAML::Node& n, const EnumNames::Entries* names, int& out, LoadContext& ctx);
std::string EnumKind(const EnumNames::Entries* names);
// `out` needs room for `count` floats; lists of `min_count` to `count` numbers are accepted.
bool LoadFloats(const YAML::Node& n, float* out, size_t count, size_t min_count, LoadContext& ctx);
// "/A/B", "./B", "../A/B#Type", "#Type" or a template path; objects resolve after the tree is built.
void LoadObjectRef(const YAML::Node& n, LoadContext& ctx,
                   std::function<void(GameObject* object, const std::string& component, const YAML::Mark& mark,
                                      const std::string& field)> assign);
void ReportMissingComponent(LoadContext& ctx, const YAML::Mark& mark, const std::string& field,
                            const GameObject& object, const std::string& wanted);
}  // namespace field_detail

// The result of LoadBool can be ignored because it leaves `out` alone on failure.
template <>
struct FieldTraits<bool> {
  static std::string Kind() { return "bool"; }
  static void Load(const YAML::Node& n, bool& out, LoadContext& ctx) { field_detail::LoadBool(n, out, ctx); }
  static void Copy(const bool& from, bool& to, CloneContext&) { to = from; }
};

// bool is an integral type too and is excluded because it is read as a word, not as a number. The
// limits of T are passed to LoadInt, so an 8-bit unsigned field takes 0 to 255, and 300 is
// reported instead of being cut to 44.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static std::string Kind() { return "int"; }
  static void Load(const YAML::Node& n, T& out, LoadContext& ctx) {
    long long v = 0;
    // Unsigned types as wide as long long are read up to long long's maximum.
    constexpr long long kMax = std::cmp_greater(std::numeric_limits<T>::max(), std::numeric_limits<long long>::max())
                                   ? std::numeric_limits<long long>::max()
                                   : static_cast<long long>(std::numeric_limits<T>::max());
    if (field_detail::LoadInt(n, v, ctx, static_cast<long long>(std::numeric_limits<T>::min()), kMax)) {
      // The range check above makes this cast exact.
      out = static_cast<T>(v);
    }
  }
  static void Copy(const T& from, T& to, CloneContext&) { to = from; }
};

// LoadFloat has checked the value against the range of a float, so the cast may round it but
// cannot turn it into infinity.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static std::string Kind() { return "float"; }
  static void Load(const YAML::Node& n, T& out, LoadContext& ctx) {
    double v = 0;
    if (field_detail::LoadFloat(n, v, ctx)) out = static_cast<T>(v);
  }
  static void Copy(const T& from, T& to, CloneContext&) { to = from; }
};

// Values travel through int, with or without registered names. A failed load leaves the enum as it
// was.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string Kind() { return field_detail::EnumKind(EnumNames::Find<E>()); }
  static void Load(const YAML::Node& n, E& out, LoadContext& ctx) {
    int v = 0;
    if (field_detail::LoadEnum(n, EnumNames::Find<E>(), v, ctx)) out = static_cast<E>(v);
  }
  static void Copy(const E& from, E& to, CloneContext&) { to = from; }
};

// A missing or null value clears the text instead of keeping a default set in code; a list or
// mapping is an error and keeps it.
template <>
struct FieldTraits<std::string> {
  static std::string Kind() { return "text"; }
  static void Load(const YAML::Node& n, std::string& out, LoadContext& ctx) { field_detail::LoadText(n, out, ctx); }
  static void Copy(const std::string& from, std::string& to, CloneContext&) { to = from; }
};

// Takes exactly two numbers. They are read into `v` first, so a bad second number does not leave a
// new x beside an old y.
template <>
struct FieldTraits<Vec2> {
  static std::string Kind() { return "vector [x, y]"; }
  static void Load(const YAML::Node& n, Vec2& out, LoadContext& ctx) {
    float v[2] = {out.x, out.y};
    if (field_detail::LoadFloats(n, v, 2, 2, ctx)) out = {v[0], v[1]};
  }
  static void Copy(const Vec2& from, Vec2& to, CloneContext&) { to = from; }
};

// Takes two or three numbers. A missing z becomes 0 and does not keep its old value: [3, 4] read
// over (1, 2, 9) gives (3, 4, 0).
template <>
struct FieldTraits<Vec3> {
  static std::string Kind() { return "vector [x, y, z]"; }
  static void Load(const YAML::Node& n, Vec3& out, LoadContext& ctx) {
    float v[3] = {out.x, out.y, 0};
    if (field_detail::LoadFloats(n, v, 3, 2, ctx)) out = {v[0], v[1], v[2]};
  }
  static void Copy(const Vec3& from, Vec3& to, CloneContext&) { to = from; }
};

// Numbers in a list are taken as they are, without clamping to the range 0 to 1; the hex form
// always lands inside it.
template <>
struct FieldTraits<Color> {
  static std::string Kind() { return "colour [r, g, b, a] or \"#rrggbb[aa]\""; }
  static void Load(const YAML::Node& n, Color& out, LoadContext& ctx);
  static void Copy(const Color& from, Color& to, CloneContext&) { to = from; }
};

// The reference is emptied first, so a path that leads nowhere leaves it empty. The callback keeps
// the address of `out` and may run long after Load returns, so the field must not move or die
// before ResolveDeferred. A component part is ignored here: "/A#Type" refers to the object /A.
template <>
struct FieldTraits<Ref<GameObject>> {
  static std::string Kind() { return "object"; }
  static void Load(const YAML::Node& n, Ref<GameObject>& out, LoadContext& ctx) {
    out.Reset();
    field_detail::LoadObjectRef(n, ctx, [&out](GameObject* object, const std::string&, const YAML::Mark&,
                                               const std::string&) { out.Reset(object); });
  }
  // A reference to an object inside the duplicated tree becomes one to its copy; others stay. This
  // needs the copies to be mapped in `cc` beforehand.
  static void Copy(const Ref<GameObject>& from, Ref<GameObject>& to, CloneContext& cc) { to = cc.Remap(from); }
};

// Without a component name the first component that is a T is taken. With one, the component must
// satisfy both the name and T, so "/A#Type" can select among several components that would fit the
// field. The callback also uses `ctx`, which holds the queue it waits in.
template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static std::string Kind() { return "component " + T::StaticType().name; }
  static void Load(const YAML::Node& n, Ref<T>& out, LoadContext& ctx) {
    out.Reset();
    field_detail::LoadObjectRef(n, ctx, [&out, &ctx](GameObject* object, const std::string& component,
                                                     const YAML::Mark& mark, const std::string& field) {
      T* found = nullptr;
      for (size_t i = 0; i < object->component_count() && !found; ++i) {
        Component* c = object->component(i);
        if (!component.empty() && !c->type().IsA(component)) continue;
        // The cast gives nullptr when a component matches the name but is no T; the loop then goes
        // on to the next one.
        found = dynamic_cast<T*>(c);
      }
      if (!found) {
        field_detail::ReportMissingComponent(ctx, mark, field, *object,
                                             component.empty() ? T::StaticType().name : component);
      }
      // After a reported miss `found` is nullptr, which leaves the reference empty.
      out.Reset(found);
    });
  }
  static void Copy(const Ref<T>& from, Ref<T>& to, CloneContext& cc) { to = cc.Remap(from); }
};

// Resources (pictures, sounds, curves, controllers...): a resource path in the data.
template <class R>
struct FieldTraits<std::shared_ptr<R>, std::void_t<decltype(R::kResourceKind)>> {
  static std::string Kind() { return std::string(R::kResourceKind); }
  static void Load(const YAML::Node& n, std::shared_ptr<R>& out, LoadContext& ctx) {
    // Emptied first, so a null, an empty path or a failed load ends with no resource, not with the
    // previous one. The first two are valid data and report nothing.
    out.reset();
    std::string path;
    if (n.IsNull() || !field_detail::LoadText(n, path, ctx) || path.empty()) return;
    // Without resources the field stays empty and no error is added.
    if (!ctx.resources()) return;
    std::string error;
    out = ctx.resources()->template Load<R>(path, &error);
    if (!out) ctx.Error(n, error);
  }
  // Copies share the resource; it is not duplicated.
  static void Copy(const std::shared_ptr<R>& from, std::shared_ptr<R>& to, CloneContext&) { to = from; }
};

// Null gives an empty list, while a value of another kind is an error and keeps the old list. Each
// element is read by the traits of T, so lists of records or references work as well.
template <class T>
struct FieldTraits<std::vector<T>> {
  static std::string Kind() { return "list of " + FieldTraits<T>::Kind(); }
  static void Load(const YAML::Node& n, std::vector<T>& out, LoadContext& ctx) {
    if (n.IsNull()) {
      out.clear();
      return;
    }
    if (!n.IsSequence()) {
      ctx.Error(n, "expected a list of " + FieldTraits<T>::Kind());
      return;
    }
    // Sized first: deferred references keep the addresses of the elements.
    out.clear();
    // Elements start from their default value, and one that fails to load still keeps its place in
    // the list.
    out.resize(n.size());
    for (size_t i = 0; i < n.size(); ++i) {
      // Errors inside the third element of m_Items are reported under "m_Items[2]".
      LoadContext::FieldScope scope(ctx, "[" + std::to_string(i) + "]");
      FieldTraits<T>::Load(n[i], out[i], ctx);
    }
  }
  static void Copy(const std::vector<T>& from, std::vector<T>& to, CloneContext& cc) {
    to.clear();
    to.resize(from.size());
    // Elements are copied one by one, not by assigning the vector, so that references in them pass
    // through `cc`.
    for (size_t i = 0; i < from.size(); ++i) FieldTraits<T>::Copy(from[i], to[i], cc);
  }
};

// A list of flags in data. The general list kind cannot hand out references to the
// packed elements of std::vector<bool>.
template <>
struct FieldTraits<std::vector<bool>> {
  static std::string Kind() { return "list of " + FieldTraits<bool>::Kind(); }
  static void Load(const YAML::Node& n, std::vector<bool>& out, LoadContext& ctx) {
    // Cleared before the checks, so here a value of the wrong kind empties the list, unlike in the
    // general version.
    out.clear();
    if (n.IsNull()) return;
    if (!n.IsSequence()) {
      ctx.Error(n, "expected a list of " + FieldTraits<bool>::Kind());
      return;
    }
    for (size_t i = 0; i < n.size(); ++i) {
      LoadContext::FieldScope scope(ctx, "[" + std::to_string(i) + "]");
      // A bad element is reported and still added as false, so later flags keep their index:
      // [true, maybe, true] becomes true, false, true.
      bool value = false;
      field_detail::LoadBool(n[i], value, ctx);
      out.push_back(value);
    }
  }
  static void Copy(const std::vector<bool>& from, std::vector<bool>& to, CloneContext&) { to = from; }
};

// Takes up to N elements and leaves the rest as they were: [5, 6] read over {1, 2, 3} gives {5, 6,
// 3}. A longer list is refused as a whole, and so is null, which a vector would accept.
template <class T, size_t N>
struct FieldTraits<std::array<T, N>> {
  static std::string Kind() { return "list of " + std::to_string(N) + " " + FieldTraits<T>::Kind(); }
  static void Load(const YAML::Node& n, std::array<T, N>& out, LoadContext& ctx) {
    if (!n.IsSequence() || n.size() > N) {
      ctx.Error(n, "expected a list of at most " + std::to_string(N) + " " + FieldTraits<T>::Kind());
      return;
    }
    for (size_t i = 0; i < n.size(); ++i) {
      LoadContext::FieldScope scope(ctx, "[" + std::to_string(i) + "]");
      FieldTraits<T>::Load(n[i], out[i], ctx);
    }
  }
  static void Copy(const std::array<T, N>& from, std::array<T, N>& to, CloneContext& cc) {
    for (size_t i = 0; i < N; ++i) FieldTraits<T>::Copy(from[i], to[i], cc);
  }
};

namespace field_detail {
// `record` is untyped here, so it must point to an object of the very type that `type` describes;
// nothing checks this.
void LoadRecordFields(const RecordType& type, void* record, const YAML::Node& n, LoadContext& ctx);
void CopyRecordFields(const RecordType& type, const void* from, void* to, CloneContext& cc);
}  // namespace field_detail

// Plain records with declared fields: a mapping of field names in the data.
template <class T>
struct FieldTraits<T, std::void_t<decltype(T::StaticRecord())>> {
  // A type qualifies by having a static StaticRecord() that can be called without arguments. Its
  // fields are optional in the data, and those left out keep the values `out` came with.
  static std::string Kind() { return "record " + T::StaticRecord().name; }
  static void Load(const YAML::Node& n, T& out, LoadContext& ctx) {
    field_detail::LoadRecordFields(T::StaticRecord(), &out, n, ctx);
  }
  static void Copy(const T& from, T& to, CloneContext& cc) {
    field_detail::CopyRecordFields(T::StaticRecord(), &from, &to, cc);
  }
};

}  // namespace engine

#include "engine/data/event_list.h"

namespace engine {

// Event lists in data: a list of {call: "/Path#Component.Operation", arg: literal}.
template <>
struct FieldTraits<EventList> {
  static std::string Kind() { return "event list"; }
  static void Load(const YAML::Node& n, EventList& out, LoadContext& ctx);
  static void Copy(const EventList& from, EventList& to, CloneContext& cc);
};

}  // namespace engine
