#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine {

// Whether the objects of one class are a T, and where their T part sits. dynamic_cast walks
// the class tree comparing names at each step, and lookups such as GetComponent ask it of
// every component they pass, every frame; the answer for a class never changes, so it is
// worked out once. The first object asked fixes the class: an object of another one is
// cast as usual. One thread only, like the scene it serves.
class CastMemo {
 public:
  template <class T, class Base>
  T* Cast(Base& object) {
    const std::type_info& dynamic = typeid(object);
    if (class_ != &dynamic) {
      if (class_) return dynamic_cast<T*>(&object);
      class_ = &dynamic;
    }
    const size_t slot = SlotOf<T>();
    if (slot >= offsets_.size()) offsets_.resize(slot + 1, kUnknown);
    std::ptrdiff_t& offset = offsets_[slot];
    auto* start = reinterpret_cast<char*>(&object);
    if (offset == kUnknown) {
      T* cast = dynamic_cast<T*>(&object);
      offset = cast ? reinterpret_cast<char*>(cast) - start : kNotA;
      return cast;
    }
    return offset == kNotA ? nullptr : reinterpret_cast<T*>(start + offset);
  }

 private:
  static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MAX;
  static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;

  // A number for each class asked for, the same in every memo.
  template <class T>
  static size_t SlotOf() {
    static const size_t slot = next_slot_++;
    return slot;
  }
  static inline std::atomic<size_t> next_slot_{0};

  const std::type_info* class_ = nullptr;
  std::vector<std::ptrdiff_t> offsets_;
};

}  // namespace engine
