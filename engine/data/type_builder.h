/*
 * Turns member pointers into type-erased load, copy and call functions, so that data loading and
 * cloning can work on objects they know only as untyped pointers. A registration macro defines the
 * static accessor of a class; its first call runs the describing lambda against a builder and
 * keeps the finished description in a function-local static. Components are also described during
 * static initialization and handed to the registry, while a record is described when its accessor
 * is first called. Fields and operations keep the order in which the lambda declares them.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/data/component_type.h"
#include "engine/data/field_traits.h"

namespace engine {

namespace builder_detail {

// The cast turns the untyped owner back into a typed object before the member pointer is applied.
// Both lambdas capture the member pointer and the cast by value, so they stay valid after the
// builder is gone.
template <class Owner, class Cast, class F, class C>
FieldInfo MakeField(std::string name, F C::*member, Cast cast) {
  FieldInfo info;
  info.name = std::move(name);
  info.kind = &FieldTraits<F>::Kind;
  info.load = [member, cast](void* owner, const YAML::Node& value, LoadContext& ctx) {
    FieldTraits<F>::Load(value, cast(owner).*member, ctx);
  };
  // The cast takes a mutable pointer, so the const is dropped to use the same function for both
  // sides of the copy.
  info.copy = [member, cast](const void* from, void* to, CloneContext& cc) {
    FieldTraits<F>::Copy(cast(const_cast<void*>(from)).*member, cast(to).*member, cc);
  };
  return info;
}

// References and const are stripped first, so a `const std::string&` parameter counts as text.
// Enums travel as Int.
template <class A>
constexpr ArgKind ArgKindOf() {
  using D = std::decay_t<A>;
  // Bool comes before the integral test, because std::is_integral is true for bool as well.
  if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
  else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return ArgKind::Int;
  else if constexpr (std::is_floating_point_v<D>) return ArgKind::Float;
  else {
    // The condition depends on D, so it fails only when an operation with an unsupported parameter
    // type is declared.
    static_assert(std::is_same_v<D, std::string>, "operations take no argument, or one bool, int, float or text");
    return ArgKind::Text;
  }
}

// Must choose the same alternative as ArgKindOf for each type, or std::get would ask for a value
// that is not held. Integers are narrowed without a range check: 300 for an unsigned 8-bit
// parameter arrives as 44.
template <class A>
std::decay_t<A> ArgAs(const ArgValue& value) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>) return std::get<bool>(value);
  else if constexpr (std::is_enum_v<D>) return static_cast<D>(std::get<int>(value));
  else if constexpr (std::is_integral_v<D>) return static_cast<D>(std::get<int>(value));
  else if constexpr (std::is_floating_point_v<D>) return static_cast<D>(std::get<float>(value));
  else return std::get<std::string>(value);
}

// Zero passes, and so does NaN, since it compares false with everything. For a Vec2 one negative
// part is enough: (2, -1) counts as negative.
inline bool AnyNegative(float v) { return v < 0; }
inline bool AnyNegative(const Vec2& v) { return v.x < 0 || v.y < 0; }

}  // namespace builder_detail

// Declares a component type's fields and operations, next to its class:
//   WL_REGISTER_COMPONENT(Lamp, [](auto& t) {
//     t.Field("m_IsOn", &Lamp::m_IsOn);
//     t.Op("SetOn", &Lamp::SetOn);
//   });
template <class T>
class TypeBuilder {
 public:
  // Only a reference is kept, so the description must outlive the builder.
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

  template <class F, class C>
  TypeBuilder& Field(std::string name, F C::*member) {
    // The member may belong to T itself or to one of its bases; a member of an unrelated class is
    // refused at compile time.
    static_assert(std::is_base_of_v<C, T>);
    type_.fields.push_back(builder_detail::MakeField<T>(std::move(name), member, &Cast));
    return *this;
  }

  // A size or radius: a value below zero is a located error.
  template <class F, class C>
  TypeBuilder& NonNegativeField(std::string name, F C::*member) {
    // Field must run first: it appends the entry whose loader is then taken out and wrapped.
    // Copying stays as Field set it up.
    Field(std::move(name), member);
    auto load = std::move(type_.fields.back().load);
    type_.fields.back().load = [load, member](void* owner, const YAML::Node& value, LoadContext& ctx) {
      load(owner, value, ctx);
      // The check runs after the value is stored, so a negative value is reported but remains in
      // the object. -0.5 is an error, 0 is not.
      if (builder_detail::AnyNegative(Cast(owner).*member)) ctx.Error(value, "a size cannot be negative");
    };
    return *this;
  }

  // The result of the function is discarded. The downcast is unchecked, so the operation may only
  // be run on a component that really is a T.
  template <class R, class C>
  TypeBuilder& Op(std::string name, R (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>);
    type_.ops.push_back({std::move(name), ArgKind::None, [fn](Component& c, const ArgValue&) {
                           (static_cast<T&>(c).*fn)();
                         }});
    return *this;
  }

  // Chosen for functions with one parameter; its type decides the ArgKind that callers must
  // supply.
  template <class R, class C, class A>
  TypeBuilder& Op(std::string name, R (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    type_.ops.push_back({std::move(name), builder_detail::ArgKindOf<A>(), [fn](Component& c, const ArgValue& arg) {
                           (static_cast<T&>(c).*fn)(builder_detail::ArgAs<A>(arg));
                         }});
    return *this;
  }

  // Takes over the fields and operations of a registered base type.
  TypeBuilder& Inherit(const ComponentType& base) {
    // The direct base comes first, then its own bases, so the list runs from the nearest ancestor
    // outwards. Everything is copied, so the base must be fully described by now. The copied
    // functions still cast to the base type, which works because they start from the shared
    // Component pointer.
    type_.bases.push_back(base.name);
    type_.bases.insert(type_.bases.end(), base.bases.begin(), base.bases.end());
    type_.fields.insert(type_.fields.end(), base.fields.begin(), base.fields.end());
    type_.ops.insert(type_.ops.end(), base.ops.begin(), base.ops.end());
    return *this;
  }

  // The names are registered for E itself and not stored in this type's description.
  template <class E>
  TypeBuilder& Enum(EnumNames::Entries names) {
    EnumNames::Register<E>(std::move(names));
    return *this;
  }

 private:
  // The untyped pointer must have been made from a Component*, not from a T*: with several base
  // classes the two addresses can differ.
  static T& Cast(void* owner) { return static_cast<T&>(*static_cast<Component*>(owner)); }
  ComponentType& type_;
};

template <class T>
class RecordBuilder {
 public:
  explicit RecordBuilder(RecordType& type) : type_(type) {}

  template <class F, class C>
  RecordBuilder& Field(std::string name, F C::*member) {
    type_.fields.push_back(builder_detail::MakeField<T>(std::move(name), member, &Cast));
    return *this;
  }

  template <class E>
  RecordBuilder& Enum(EnumNames::Entries names) {
    EnumNames::Register<E>(std::move(names));
    return *this;
  }

 private:
  // Here the pointer must be the address of the T itself, since records have no common base.
  static T& Cast(void* owner) { return *static_cast<T*>(owner); }
  RecordType& type_;
};

template <class T, class Describe>
const ComponentType& RegisterComponentType(const char* name, Describe describe, bool abstract) {
  auto type = std::make_unique<ComponentType>();
  type->name = name;
  // `new T()` does not compile for a class with pure virtual functions, so that branch is removed
  // at compile time. The flag covers classes that could be built but should not be; in both cases
  // `create` stays unset.
  if constexpr (!std::is_abstract_v<T>) {
    if (!abstract) type->create = [] { return std::unique_ptr<Component>(new T()); };
  }
  TypeBuilder<T> builder(*type);
  describe(builder);
  // Ownership passes on here, so the description has to be complete before this call.
  return Registry::Get().Add(std::move(type));
}

template <class T, class Describe>
const RecordType& MakeRecordType(const char* name, Describe describe) {
  // Each lambda has its own type, so each registration gets its own static. A second call with the
  // same lambda type would append the fields again; the static in the accessor macro prevents
  // that.
  static RecordType type;
  type.name = name;
  RecordBuilder<T> builder(type);
  describe(builder);
  return type;
}

}  // namespace engine

// Defines T::StaticType() and registers T when the program starts. The class declares
// `static const engine::ComponentType& StaticType();`.
#define WL_REGISTER_COMPONENT_IMPL(T, ABSTRACT, ...)                                               \
  const ::engine::ComponentType& T::StaticType() {                                               \
    static const ::engine::ComponentType& type =                                                 \
        ::engine::RegisterComponentType<T>(#T, __VA_ARGS__, ABSTRACT);                           \
    return type;                                                                                 \
  }                                                                                              \
  [[maybe_unused]] static const bool wl_registered_##T = (T::StaticType(), true)

// The lambda is passed as variadic arguments because braces do not shield commas from the
// preprocessor, and a lambda containing some would otherwise be split up.
#define WL_REGISTER_COMPONENT(T, ...) WL_REGISTER_COMPONENT_IMPL(T, false, __VA_ARGS__)
// A base that scenes cannot create but whose fields derived types inherit.
#define WL_REGISTER_ABSTRACT_COMPONENT(T, ...) WL_REGISTER_COMPONENT_IMPL(T, true, __VA_ARGS__)

// Defines T::StaticRecord() for a plain record. The struct declares
// `static const engine::RecordType& StaticRecord();`.
#define WL_REGISTER_RECORD(T, ...)                                                  \
  const ::engine::RecordType& T::StaticRecord() {                                   \
    static const ::engine::RecordType& type = ::engine::MakeRecordType<T>(#T, __VA_ARGS__); \
    return type;                                                                    \
  }
