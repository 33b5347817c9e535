#pragma once

#include <optional>
#include <vector>

// A puzzle refuses input while it is still busy with the last one (a toy still bobs, a
// lever is still out, a ring is still in the air), so a tap that comes a little too early
// is lost. EarlyInput widens that window: a refused input is kept for a lead time, and if
// the puzzle is free again within it, the input is handed back then, as if it had come
// just in time. Of several kept inputs the earliest wins; the others are forgotten, as the
// puzzle would have refused them while busy with it. A lead of 0 keeps nothing.
class EarlyInput {
 public:
  // `input` was refused as too early; it may still count for `lead` seconds.
  void Keep(int input, float lead);
  // Once per frame with the frame time that passed: ages what is kept and drops what has
  // waited longer than its lead; once the puzzle is no longer `busy`, hands back the
  // earliest input left and forgets the rest.
  std::optional<int> Take(bool busy, float elapsed);
  void Clear() { m_Kept.clear(); }
  bool empty() const { return m_Kept.empty(); }

 private:
  struct Kept {
    int input;
    float time_left;
  };
  std::vector<Kept> m_Kept;  // oldest first
};
