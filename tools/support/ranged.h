#pragma once

#include <sstream>
#include <string>
#include <type_traits>

#include "engine/data/field_traits.h"

namespace tools {

// A number field of a data file that must lie within [Min, Max]. A value outside is an
// error at that value, not a surprise in the output. Min and Max give the type:
// Ranged<8, 512> holds an int, Ranged<0.0, 1.0> a double.
template <auto Min, auto Max>
struct Ranged {
  using Value = decltype(Min);
  static_assert(std::is_same_v<Value, decltype(Max)>, "both bounds have the same type");
  Value value = Min;
};

template <class T>
std::string NumberText(T value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace tools

namespace engine {

template <auto Min, auto Max>
struct FieldTraits<tools::Ranged<Min, Max>> {
  using Value = typename tools::Ranged<Min, Max>::Value;

  static std::string Kind() {
    return std::string(std::is_integral_v<Value> ? "whole number" : "number") + " from " + tools::NumberText(Min) +
           " to " + tools::NumberText(Max);
  }
  static void Load(const YAML::Node& n, tools::Ranged<Min, Max>& out, LoadContext& ctx) {
    if constexpr (std::is_integral_v<Value>) {
      long long v = 0;
      if (!field_detail::LoadInt(n, v, ctx)) return;
      if (v < Min || v > Max) return OutOfRange(n, ctx);
      out.value = static_cast<Value>(v);
    } else {
      double v = 0;
      if (!field_detail::LoadFloat(n, v, ctx)) return;
      if (!(v >= Min && v <= Max)) return OutOfRange(n, ctx);
      out.value = static_cast<Value>(v);
    }
  }
  static void Copy(const tools::Ranged<Min, Max>& from, tools::Ranged<Min, Max>& to, CloneContext&) { to = from; }

 private:
  static void OutOfRange(const YAML::Node& n, LoadContext& ctx) {
    ctx.Error(n, "expected a " + Kind() + ", got " + n.Scalar());
  }
};

}  // namespace engine
