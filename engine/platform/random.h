#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's random draws. One seed gives one sequence, on every standard library, so
// `--seed` makes a run repeatable anywhere: the generator's algorithm is fixed by the
// standard and the bounded draw is ours.
class Random {
 public:
  explicit Random(std::uint64_t seed);
  static Random FromDevice();

  // Uniform in [min_inclusive, max_exclusive); min_inclusive when the range is empty.
  int Range(int min_inclusive, int max_exclusive);
  // Uniform in [0, 1).
  float Value();
  void Reseed(std::uint64_t seed);

 private:
  std::mt19937_64 generator_;
};

}  // namespace engine
