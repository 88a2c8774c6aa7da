#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

namespace payslip::demo {

// The demo's own random source (splitmix64). Every draw is plain integer
// arithmetic written here, so a seed gives the same database with any compiler
// and standard library.
class DemoRandom {
 public:
  explicit DemoRandom(std::uint64_t seed) : state_(seed) {}

  // An independent stream for one subject of the demo (an employee, a month):
  // the same keys always give the same stream, whatever was drawn elsewhere.
  static DemoRandom Stream(std::uint64_t seed, std::initializer_list<std::uint64_t> keys);

  std::uint64_t Next();
  // A whole number from `low` to `high`, both included. REQUIRES: low <= high.
  std::int64_t Between(std::int64_t low, std::int64_t high);
  // `low`..`high` in steps of `step` (Between(100, 300, 50) gives 100, 150 … 300).
  std::int64_t Between(std::int64_t low, std::int64_t high, std::int64_t step);
  // True `percent` times in a hundred.
  bool Chance(int percent) { return Between(0, 99) < percent; }
  // Index of a choice, each weighted. REQUIRES: some weight > 0.
  std::size_t Weighted(std::span<const int> weights);

  template <typename T>
  const T& Pick(std::span<const T> items) {
    return items[static_cast<std::size_t>(Between(0, static_cast<std::int64_t>(items.size()) - 1))];
  }

 private:
  std::uint64_t state_;
};

}  // namespace payslip::demo
