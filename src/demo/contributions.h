#pragma once

#include <string_view>

#include "demo/cents.h"

namespace payslip::demo {

// Ordinary wages above this a month attract no CPF.
inline constexpr Cents kOrdinaryWageCeiling = Dollars(6'800);
// Ordinary and additional wages of a year above this attract no CPF.
inline constexpr Cents kAnnualWageCeiling = Dollars(102'000);

// CPF of one month, both shares positive (the payslip stores the employee's
// share negative, as a deduction).
struct CpfShares {
  Cents employee = 0;
  Cents employer = 0;
};

// CPF of a citizen or permanent resident of `age` on wages of the month:
// `ordinary` already within the ceiling, `additional` within what the year
// allows. Total contribution rounded to the dollar, the employee's share cut
// to the dollar, the employer paying the rest; lower shares from 55, nothing
// on wages of 50 or less, employer only up to 500, employee share phased in
// up to 750.
CpfShares CpfContribution(int age, Cents ordinary, Cents additional);

// Skills development levy: 0.25 % of gross wages, at least 2.00, at most 11.25.
Cents SkillsDevelopmentLevy(Cents grossWages);

// Self-help funds by community, deducted from pay in fixed amounts by wage band.
enum class SelfHelpFund { kNone, kCdac, kMbmf, kEcf, kSinda };

// The deduction code of the fund ("CDAC", "MOSQ", "EUCF", "SINDA"); empty for kNone.
std::string_view FundCode(SelfHelpFund fund);
// The month's contribution (positive) on total wages.
Cents SelfHelpContribution(SelfHelpFund fund, Cents totalWages);

}  // namespace payslip::demo
