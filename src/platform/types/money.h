#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace payslip {

// The database's currency type: a fixed-point amount with four decimal places,
// held as an integer count of ten-thousandths. Sums stay exact; conversions from
// doubles round half away from zero to the fourth decimal.
class Money {
 public:
  static constexpr std::int64_t kScale = 10'000;

  constexpr Money() = default;

  // Whole currency units (12 -> 12.0000).
  static constexpr Money FromUnits(std::int64_t units) { return Money(units * kScale); }
  // Ten-thousandths (125 -> 0.0125).
  static constexpr Money FromRaw(std::int64_t raw) { return Money(raw); }
  // Nearest amount to a double taken at its 15 significant digits, half away from zero
  // at the fourth decimal (1.00005 -> 1.0001). Throws std::invalid_argument for infinities
  // and NaN, std::out_of_range beyond the amount range.
  static Money FromDouble(double value);
  // Parses "1234.5", "-0.0125", "+3", blanks around allowed; digits past the fourth
  // decimal round half away from zero. Throws std::invalid_argument naming the text when
  // it is not an amount or lies beyond the amount range.
  static Money Parse(const std::string& text);

  constexpr std::int64_t Raw() const { return raw_; }
  double ToDouble() const { return static_cast<double>(raw_) / kScale; }
  // Rounded half away from zero to the given number of decimals (0..4).
  Money Rounded(int decimals) const;
  // Plain text with the given decimals and '.' as separator, no grouping ("-12.50").
  std::string ToText(int decimals = 2) const;

  constexpr bool IsZero() const { return raw_ == 0; }
  constexpr Money operator-() const { return Money(-raw_); }
  constexpr Money operator+(Money other) const { return Money(raw_ + other.raw_); }
  constexpr Money operator-(Money other) const { return Money(raw_ - other.raw_); }
  constexpr Money& operator+=(Money other) {
    raw_ += other.raw_;
    return *this;
  }
  constexpr Money& operator-=(Money other) {
    raw_ -= other.raw_;
    return *this;
  }
  // Product with a rate or a count taken at its 15 significant digits (0.145 is exactly
  // 0.145), rounded half away from zero to four decimals. Throws as FromDouble does.
  Money operator*(double factor) const;
  constexpr auto operator<=>(const Money&) const = default;

 private:
  constexpr explicit Money(std::int64_t raw) : raw_(raw) {}
  std::int64_t raw_ = 0;
};

}  // namespace payslip
