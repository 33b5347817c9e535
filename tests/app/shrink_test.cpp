/*
 * Checks the search for a shorter list that still fails, using a made-up fault that needs two
 * numbers in order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/shrink.h"

namespace {

// Fails when both 3 and 11 are in the list, in that order.
bool NeedsThreeThenEleven(const std::vector<int>& list) {
  // The search for 11 starts at the 3, so {11, 3} does not fail.
  auto three = std::find(list.begin(), list.end(), 3);
  return three != list.end() && std::find(three, list.end(), 11) != list.end();
}

TEST(Shrink, KeepsOnlyWhatTheFaultNeeds) {
  std::vector<int> events;
  for (int i = 0; i < 40; ++i) events.push_back(i);
  auto shortest = app::Shrink<int>(events, NeedsThreeThenEleven, 200);
  EXPECT_EQ(shortest, (std::vector<int>{3, 11}));
}

TEST(Shrink, StopsWithinItsBudgetAndStillFails) {
  std::vector<int> events;
  for (int i = 0; i < 300; ++i) events.push_back(i);
  int tries = 0;
  auto counted = [&](const std::vector<int>& list) {
    ++tries;
    return NeedsThreeThenEleven(list);
  };
  auto shortest = app::Shrink<int>(events, counted, 5);
  // The budget counts calls of the predicate, and all 5 must be used.
  EXPECT_EQ(tries, 5);
  // However early it stops, the list returned must be one that fails.
  EXPECT_TRUE(NeedsThreeThenEleven(shortest));
  EXPECT_LT(shortest.size(), events.size());
}

}  // namespace
