/*
 * Kept inputs age on each Take, before the busy test, so they also run out while the puzzle stays
 * busy.
 */
#include "game/core/early_input.h"

#include "game/core/countdown.h"

void EarlyInput::Keep(int input, float lead) {
  if (lead > 0) m_Kept.push_back({input, lead});
}

std::optional<int> EarlyInput::Take(bool busy, float elapsed) {
  std::erase_if(m_Kept, [elapsed](Kept& kept) { return CountDown(kept.time_left, elapsed); });
  if (busy || m_Kept.empty()) return std::nullopt;
  const int earliest = m_Kept.front().input;
  m_Kept.clear();
  return earliest;
}
