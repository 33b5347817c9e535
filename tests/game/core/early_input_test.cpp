#include "game/core/early_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Frames a tenth of a second long; `busy` marks with a B each frame in which the puzzle is
// still busy. Inputs are refused in the given frames, before that frame's Take.
struct Case {
  const char* name;
  float lead;
  std::string busy;
  std::vector<std::pair<int, int>> kept;   // frame, input
  std::vector<std::pair<int, int>> taken;  // frame, input
};

TEST(EarlyInputTest, AnInputRefusedLessThanItsLeadBeforeThePuzzleIsFreeCountsThen) {
  const Case cases[] = {
      {"kept, and taken the frame the puzzle is free", 0.5f, "BBBBBB....", {{3, 7}}, {{6, 7}}},
      {"waited longer than its lead: dropped", 0.25f, "BBBBBB....", {{1, 7}}, {}},
      {"a lead of 0 keeps nothing", 0, "BBBBBB....", {{5, 7}}, {}},
      {"the earliest wins, the others are forgotten", 0.5f, "BBBBBB....", {{3, 1}, {4, 2}, {5, 3}}, {{6, 1}}},
      {"an early one dropped leaves a later one its chance", 0.35f, "BBBBBB....", {{1, 1}, {4, 2}}, {{6, 2}}},
      {"each busy time has its own", 0.5f, "BBB...BB..", {{1, 1}, {6, 2}}, {{3, 1}, {8, 2}}},
  };
  for (const Case& c : cases) {
    EarlyInput early;
    std::vector<std::pair<int, int>> taken;
    for (int frame = 0; frame < static_cast<int>(c.busy.size()); ++frame) {
      for (const auto& [at, input] : c.kept) {
        if (at == frame) early.Keep(input, c.lead);
      }
      if (const std::optional<int> input = early.Take(c.busy[frame] == 'B', 0.1f)) taken.emplace_back(frame, *input);
    }
    EXPECT_EQ(taken, c.taken) << c.name;
    EXPECT_TRUE(early.empty()) << c.name;
  }
}

TEST(EarlyInputTest, ClearForgetsWhatWasKept) {
  EarlyInput early;
  early.Keep(1, 1);
  early.Clear();
  EXPECT_EQ(early.Take(false, 0.1f), std::nullopt);
}

}  // namespace
