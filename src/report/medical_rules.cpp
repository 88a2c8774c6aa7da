/*
 * Turns an employee's hire, termination and period into a years-of-service factor, and uses the
 * prorate method to choose how that factor is counted and how a claim maximum is scaled by it.
 * BandBasis and ProrationBasis both map methods C and D to a day count and other methods to month
 * counts. The band basis counts to the period's month, and the proration basis counts to year end.
 * ProrateMaximum leaves a factor of 1 or more alone and otherwise scales the maximum and rounds it
 * according to the method.
 */
#include "report/medical_rules.h"

#include <algorithm>
#include <chrono>

#include "util/calendar.h"

namespace payslip::slip {
namespace {

int Year(Date date) { return static_cast<int>(date.year()); }
int Month(Date date) { return static_cast<int>(static_cast<unsigned>(date.month())); }
int Day(Date date) { return static_cast<int>(static_cast<unsigned>(date.day())); }
int MonthIndex(int year, int month) { return year * 12 + month; }
int MonthIndex(Date date) { return MonthIndex(Year(date), Month(date)); }

}  // namespace

double ServiceFactor(const ServiceFacts& facts, ServiceBasis basis, bool yearOnly) {
  const int cutOff = facts.cutOff == 50 ? 15 : facts.cutOff;
  const Date& hired = facts.hired;
  double factor = 0;
  if (basis == ServiceBasis::kDays) {
    const Date yearStart = util::DateOfParts(1, facts.periodYear, 1);
    const Date start = yearOnly ? std::max(yearStart, hired) : hired;
    const Date end =
        facts.terminated ? *facts.terminated : util::DateOfParts(12, facts.periodYear, 31);
    // Both ends count: 1 January to 31 December 2024 is 366 days, giving 1.0, or 366/365 when
    // confirmOnDate forces the 365 divisor.
    const auto days = (std::chrono::sys_days(end) - std::chrono::sys_days(start)).count() + 1;
    const int divisor = util::LeapYear(facts.periodYear) && !facts.confirmOnDate ? 366 : 365;
    factor = static_cast<double>(days) / divisor;
  } else {
    int end = 0;
    if (basis == ServiceBasis::kMonths) {
      if (facts.terminated) {
        end = MonthIndex(*facts.terminated);
        // With a cut-off of 15, a termination on 10 March ends the count in February.
        if (cutOff > 0 && cutOff >= Day(*facts.terminated)) --end;
      } else {
        end = MonthIndex(facts.periodYear, 12);
      }
    } else {
      end = MonthIndex(facts.periodYear, facts.periodMonth);
      if (facts.terminated && Year(*facts.terminated) <= facts.periodYear) {
        end = MonthIndex(*facts.terminated);
      }
    }
    int months = 0;
    // When the hire falls in another year, only the months of the period's year are counted from
    // January.
    if (basis == ServiceBasis::kMonths && yearOnly && Year(hired) != facts.periodYear) {
      months = end - MonthIndex(facts.periodYear, 1) + 1;
    } else if (facts.cutOff == 0 || cutOff >= Day(hired)) {
      months = end - MonthIndex(hired) + 1;
    } else {
      // A hire after the cut-off day skips its own month: with a cut-off of 15, a hire on 20
      // January 2024 and an end in December 2024 give 11 months, a factor of 0.9167.
      months = end - MonthIndex(hired);
    }
    factor = months / 12.0;
  }
  // A termination before the start of the count yields a negative factor, which is clamped to
  // zero.
  return std::max(factor, 0.0);
}

ServiceBasis BandBasis(std::string_view method) {
  return method == "C" || method == "D" ? ServiceBasis::kDays : ServiceBasis::kBand;
}

ServiceBasis ProrationBasis(std::string_view method) {
  return method == "C" || method == "D" ? ServiceBasis::kDays : ServiceBasis::kMonths;
}

// Method T keeps full precision, C rounds to whole units, and S and D round to cents; any other
// method leaves the maximum unscaled.
Money ProrateMaximum(Money maximum, double factor, std::string_view method) {
  if (factor >= 1) return maximum;
  if (method == "T") return maximum * factor;
  if (method == "C") return (maximum * factor).Rounded(0);
  if (method == "S" || method == "D") return (maximum * factor).Rounded(2);
  return maximum;
}

}  // namespace payslip::slip
