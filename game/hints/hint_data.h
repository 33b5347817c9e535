#pragma once

#include <cstdint>
#include <optional>
#include <string>

// One record of a stage's hint file: the checkpoint for which it is offered and its texts.
// A text the file does not give is none, which is not the same as an empty text.
struct HintData {
  int32_t m_CheckPoint = 0;
  std::optional<std::string> m_Hint1;
  std::optional<std::string> m_Hint2;
  std::optional<std::string> m_Hint3;  // kept, shown nowhere
};
