#pragma once

#include <exception>
#include <string>
#include <type_traits>

#include "engine/core/log.h"

namespace engine {

// Runs one game hook; an exception that escapes it is logged with where it came from and
// the frame goes on, so one bad call never ends the game. `where` is a text or, on hot
// paths, a function that makes the text only when it is needed.
template <class Where, class Fn>
bool SafeCall(Where&& where, Fn&& fn) {
  auto describe = [&]() -> std::string {
    if constexpr (std::is_invocable_v<Where>) {
      return where();
    } else {
      return std::string(where);
    }
  };
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    Log::Global().Error("exception in " + describe() + ": " + e.what());
  } catch (...) {
    Log::Global().Error("unknown exception in " + describe());
  }
  return false;
}

}  // namespace engine
