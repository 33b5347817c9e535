#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine::backend {

// The voices a device has handed out, numbered from 0. A number is reused only after
// its owner has stopped it, so a late Stop can never end someone else's sound.
template <class State>
class VoiceSlots {
 public:
  Voice Acquire(State state) {
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (!slots_[i]) {
        slots_[i] = std::move(state);
        return static_cast<Voice>(i);
      }
    }
    slots_.emplace_back(std::move(state));
    return static_cast<Voice>(slots_.size() - 1);
  }

  void Release(Voice voice) {
    if (Find(voice)) slots_[static_cast<size_t>(voice)].reset();
  }

  State* Find(Voice voice) {
    return voice >= 0 && static_cast<size_t>(voice) < slots_.size() && slots_[static_cast<size_t>(voice)]
               ? &*slots_[static_cast<size_t>(voice)]
               : nullptr;
  }
  const State* Find(Voice voice) const { return const_cast<VoiceSlots*>(this)->Find(voice); }

  size_t in_use() const {
    size_t n = 0;
    for (auto& slot : slots_) n += slot.has_value();
    return n;
  }

  // Calls `visit(voice, state)` for every voice in use.
  template <class Visit>
  void ForEach(Visit visit) {
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i]) visit(static_cast<Voice>(i), *slots_[i]);
    }
  }

 private:
  std::vector<std::optional<State>> slots_;
};

}  // namespace engine::backend
