/*
 * Implements DemoRandom's draws on a counter-and-mixer generator. Next adds a fixed increment to
 * the state and scrambles the result with Mix. Stream derives a starting state from a seed and
 * keys. The range, step and weighted draws are all built on Between.
 */
#include "demo/demo_random.h"

namespace payslip::demo {

namespace {

std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

// Each key is mixed and folded into the state in turn, so {4, 7} and {7, 4} give different
// streams.
DemoRandom DemoRandom::Stream(std::uint64_t seed, std::initializer_list<std::uint64_t> keys) {
  std::uint64_t state = Mix(seed + 0x9E3779B97F4A7C15ULL);
  for (std::uint64_t key : keys) state = Mix(state ^ Mix(key + 0x632BE59BD9B4E019ULL));
  return DemoRandom(state);
}

std::uint64_t DemoRandom::Next() {
  state_ += 0x9E3779B97F4A7C15ULL;
  return Mix(state_);
}

std::int64_t DemoRandom::Between(std::int64_t low, std::int64_t high) {
  const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
  if (span == 0) return static_cast<std::int64_t>(Next());
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % span);
  std::uint64_t draw = Next();
  while (draw >= limit) draw = Next();
  return low + static_cast<std::int64_t>(draw % span);
}

std::int64_t DemoRandom::Between(std::int64_t low, std::int64_t high, std::int64_t step) {
  return low + Between(0, (high - low) / step) * step;
}

// Walks the running weights. For {30, 60, 10}, a draw of 75 passes 30, leaving 45, which falls
// within the second weight, so the result is index 1.
std::size_t DemoRandom::Weighted(std::span<const int> weights) {
  std::int64_t total = 0;
  for (int weight : weights) total += weight;
  std::int64_t draw = Between(0, total - 1);
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (draw < weights[i]) return i;
    draw -= weights[i];
  }
  return weights.size() - 1;
}

}  // namespace payslip::demo
