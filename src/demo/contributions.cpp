/*
 * Computes the monthly statutory deductions in whole cents. CPF shares come from age-banded rates
 * in basis points, the skills development levy is a clamped percentage, and self-help fund amounts
 * are looked up by wage band. All rates and bands are constant tables, and FromBands does the band
 * lookup for every fund.
 */
#include "demo/contributions.h"

#include <algorithm>

namespace payslip::demo {

namespace {

// Rows must stay in ascending upToAge order. The final row, at 200, stops the scan in
// CpfContribution before it can run past the table.
struct CpfRates {
  int upToAge;
  std::int64_t employer;  // basis points
  std::int64_t employee;
};

// Age 57 falls past 55 and lands on the second row: 1500 basis points for the employer and 1600
// for the employee.
constexpr CpfRates kCpfRates[] = {
    {55, 1700, 2000}, {60, 1500, 1600}, {65, 1150, 950}, {70, 900, 700}, {200, 750, 500}};

// upTo is an inclusive upper bound on wages; amount is in cents, so 300 means 3.00.
struct Band {
  Cents upTo;
  Cents amount;
};

constexpr Band kCdac[] = {{Dollars(2'000), 50},
                          {Dollars(3'500), 100},
                          {Dollars(5'000), 150},
                          {Dollars(7'500), 200},
                          {Dollars(1'000'000), 300}};
constexpr Band kMbmf[] = {{Dollars(1'000), 300},    {Dollars(2'000), 450},
                          {Dollars(3'000), 650},    {Dollars(4'000), 1'500},
                          {Dollars(6'000), 1'950},  {Dollars(8'000), 2'200},
                          {Dollars(10'000), 2'400}, {Dollars(1'000'000), 2'600}};
constexpr Band kEcf[] = {{Dollars(1'000), 200},      {Dollars(1'500), 400},
                         {Dollars(2'500), 600},      {Dollars(4'000), 900},
                         {Dollars(7'000), 1'200},    {Dollars(10'000), 1'600},
                         {Dollars(1'000'000), 2'000}};
constexpr Band kSinda[] = {{Dollars(1'000), 100},    {Dollars(1'500), 300},
                           {Dollars(2'500), 500},    {Dollars(4'500), 700},
                           {Dollars(7'500), 900},    {Dollars(10'000), 1'200},
                           {Dollars(15'000), 1'800}, {Dollars(1'000'000), 3'000}};

// Returns the first band whose upTo is at least the wages; anything above the last bound takes the
// last amount. For CDAC, wages of 3,000.00 give 100, which is 1.00.
template <std::size_t N>
Cents FromBands(const Band (&bands)[N], Cents wages) {
  for (const Band& band : bands) {
    if (wages <= band.upTo) return band.amount;
  }
  return bands[N - 1].amount;
}

}  // namespace

CpfShares CpfContribution(int age, Cents ordinary, Cents additional) {
  const CpfRates* rates = &kCpfRates[0];
  while (age > rates->upToAge) ++rates;
  const Cents wages = ordinary + additional;
  if (wages <= Dollars(50)) return {};
  // Shares are kept exact (cents times basis points) until the dollar rounding.
  constexpr std::int64_t kDollar = 100 * 10'000;
  const std::int64_t employerPart = wages * rates->employer;
  // For example, 400.00 at age 30 gives 40000 times 1700, which is 68,000,000, or 68 dollars. The
  // result is 0 for the employee and 6800 for the employer.
  if (wages <= Dollars(500)) return {0, DivideRounded(employerPart, kDollar) * 100};
  // Between 500 and 750 the employee pays a share of the wages above 500.
  const std::int64_t employeePart = wages <= Dollars(750)
                                        ? (wages - Dollars(500)) * rates->employee * 3
                                        : wages * rates->employee;
  // The total is rounded half up, while the employee share is cut down, so the employer absorbs
  // the rounding. At 1,234.56 and age 30 the total is 456.7872, rounded to 457. The employee pays
  // 246 and the employer 211.
  const Cents total = DivideRounded(employerPart + employeePart, kDollar) * 100;
  const Cents employee = employeePart / kDollar * 100;
  return {employee, total - employee};
}

Cents SkillsDevelopmentLevy(Cents grossWages) {
  if (grossWages <= 0) return 0;
  // For example, 2,000.00 gives 5.00. 500.00 would give 1.25 and is raised to 2.00. Anything from
  // 4,500.00 upward gives 11.25.
  return std::clamp(PercentOf(grossWages, 25), Cents{200}, Cents{1'125});
}

// kNone falls out of the switch and returns an empty view.
std::string_view FundCode(SelfHelpFund fund) {
  switch (fund) {
    case SelfHelpFund::kCdac:
      return "CDAC";
    case SelfHelpFund::kMbmf:
      return "MOSQ";
    case SelfHelpFund::kEcf:
      return "EUCF";
    case SelfHelpFund::kSinda:
      return "SINDA";
    case SelfHelpFund::kNone:
      break;
  }
  return {};
}

Cents SelfHelpContribution(SelfHelpFund fund, Cents totalWages) {
  // Zero or negative wages give 0 for every fund, and kNone gives 0 at any wage.
  if (totalWages <= 0) return 0;
  switch (fund) {
    case SelfHelpFund::kCdac:
      return FromBands(kCdac, totalWages);
    case SelfHelpFund::kMbmf:
      return FromBands(kMbmf, totalWages);
    case SelfHelpFund::kEcf:
      return FromBands(kEcf, totalWages);
    case SelfHelpFund::kSinda:
      return FromBands(kSinda, totalWages);
    case SelfHelpFund::kNone:
      break;
  }
  return 0;
}

}  // namespace payslip::demo
