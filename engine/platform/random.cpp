#include "engine/platform/random.h"

namespace engine {

Random::Random(std::uint64_t seed) : generator_(seed) {}

Random Random::FromDevice() {
  std::random_device device;
  std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  return Random(seed);
}

int Random::Range(int min_inclusive, int max_exclusive) {
  if (max_exclusive <= min_inclusive) return min_inclusive;
  return std::uniform_int_distribution<int>(min_inclusive, max_exclusive - 1)(generator_);
}

float Random::Value() {
  // The top 24 bits fill a float's mantissa exactly, so the result can never round up to 1
  // (std::uniform_real_distribution<float> can).
  return static_cast<float>(generator_() >> 40) * 0x1p-24f;
}

void Random::Reseed(std::uint64_t seed) { generator_.seed(seed); }

}  // namespace engine
