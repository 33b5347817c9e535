#pragma once

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace engine {

// Runs one game hook; an exception that escapes it is logged with where it came from and
// the frame goes on, so one bad call never ends the game.
template <class Fn>
bool SafeCall(const std::string& where, Fn&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    Log::Global().Error("exception in " + where + ": " + e.what());
  } catch (...) {
    Log::Global().Error("unknown exception in " + where);
  }
  return false;
}

}  // namespace engine
