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
  // Our own rejection draw rather than std::uniform_int_distribution, whose algorithm each
  // standard library picks for itself: one seed must give one sequence everywhere.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max_exclusive) - min_inclusive);
  // Draws below `threshold` would make the low values more likely; 2^64 mod span of them.
  const std::uint64_t threshold = (0 - span) % span;
  std::uint64_t draw = generator_();
  while (draw < threshold) draw = generator_();
  return static_cast<int>(static_cast<std::int64_t>(min_inclusive) + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
  // The top 24 bits fill a float's mantissa exactly, so the result can never round up to 1
  // (std::uniform_real_distribution<float> can).
  return static_cast<float>(generator_() >> 40) * 0x1p-24f;
}

void Random::Reseed(std::uint64_t seed) { generator_.seed(seed); }

}  // namespace engine
