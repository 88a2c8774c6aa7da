#pragma once

#include <cstdint>

namespace payslip::demo {

// Demo amounts are whole cents, so every total a payslip checks adds up exactly.
using Cents = std::int64_t;
// Days and hours are kept in hundredths: 7.5 hours is 750.
using Hundredths = std::int64_t;

constexpr Cents Dollars(std::int64_t dollars) { return dollars * 100; }

// Divides rounding half away from zero. REQUIRES: divisor > 0.
constexpr std::int64_t DivideRounded(std::int64_t value, std::int64_t divisor) {
  return value >= 0 ? (value + divisor / 2) / divisor : -((-value + divisor / 2) / divisor);
}

// rate x quantity, to the nearest cent.
constexpr Cents Times(Cents rate, Hundredths quantity) {
  return DivideRounded(rate * quantity, 100);
}

// `basisPoints` hundredths of a percent of `amount` (1725 is 17.25 %), to the nearest cent.
constexpr Cents PercentOf(Cents amount, std::int64_t basisPoints) {
  return DivideRounded(amount * basisPoints, 10'000);
}

constexpr Cents RoundToDollar(Cents amount) { return DivideRounded(amount, 100) * 100; }
constexpr Cents FloorToDollar(Cents amount) { return amount / 100 * 100; }

inline double AsDouble(std::int64_t hundredths) { return static_cast<double>(hundredths) / 100.0; }

}  // namespace payslip::demo
