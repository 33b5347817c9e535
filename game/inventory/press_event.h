#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/data/event_list.h"
#include "engine/data/field_traits.h"

// An event with one boolean argument: the calls the scene lists, plus listeners that code
// subscribes at run time. A scene call to an operation that takes a bool receives the
// raised value in place of its literal argument.
class PressEvent {
 public:
  void Invoke(bool isPress) const;
  void AddListener(std::function<void(bool)> listener) { listeners_.push_back(std::move(listener)); }
  size_t listener_count() const { return listeners_.size(); }

  // Scene data; copied with the object. Run-time listeners are not.
  engine::EventList calls;

 private:
  std::vector<std::function<void(bool)>> listeners_;
};

// Data form: the list of calls of an event list.
template <>
struct engine::FieldTraits<PressEvent> {
  static std::string Kind() { return "press event (event list, bool argument)"; }
  static void Load(const YAML::Node& n, PressEvent& out, LoadContext& ctx) {
    FieldTraits<EventList>::Load(n, out.calls, ctx);
  }
  static void Copy(const PressEvent& from, PressEvent& to, CloneContext& cc) {
    FieldTraits<EventList>::Copy(from.calls, to.calls, cc);
  }
};
