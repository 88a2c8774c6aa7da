/*
 * Plans one employee's annual and sick leave month by month and writes it out as leave-year
 * definitions and monthly ledger rows. PlanLeave fills a LeaveYear in calendar order and caps each
 * month's leave at the balance left after the month before. The running sums and balances of
 * LeaveYear then feed both the ledger writer here and the pay runs. LeaveTransactionWriter holds a
 * single RowWriter, so repeated Write calls for many employees all append to the same table.
 */
#include "demo/leave_ledger.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "demo/demo_random.h"

namespace payslip::demo {

namespace {

// Adds the first `upTo` months. A count of zero or less gives 0, and anything past 12 is clamped,
// so month 12 covers the whole year.
Hundredths Sum(const std::array<Hundredths, 12>& months, int upTo) {
  Hundredths total = 0;
  for (int i = 0; i < upTo && i < 12; ++i) total += months[static_cast<std::size_t>(i)];
  return total;
}

// Entitlement of a year joined in `firstMonth`, to the half day.
Hundredths Prorated(Hundredths yearly, int firstMonth) {
  // Scales by the months left, counting the joining month, and goes through units of 50 so the
  // result lands on a half day: 14 days (1400) from April gives 1400 × 9 = 12600, and 12600 / 600
  // = 21 half days, or 1050.
  return DivideRounded(yearly * (13 - firstMonth), 12 * 50) * 50;
}

}  // namespace

// Both sums run from January through `month` inclusive, so month 0 means nothing has been taken
// yet.
Hundredths LeaveYear::AnnualTakenTo(int month) const { return Sum(annualTaken, month); }
Hundredths LeaveYear::SickTakenTo(int month) const { return Sum(sickTaken, month); }

// Month 0 gives the opening balance, which is brought-forward days plus the entitlement before any
// leave is taken.
Hundredths LeaveYear::AnnualBalanceAt(int month) const {
  return annualBroughtForward + annualEntitled - AnnualTakenTo(month);
}

Hundredths LeaveYear::SickBalanceAt(int month) const { return sickEntitled - SickTakenTo(month); }

LeaveYear PlanLeave(std::uint64_t seed, const DemoEmployee& employee, const Period& upTo) {
  // The key here is 3 and the employee index, while ComputeMonthPay keys its streams with 2, the
  // index and the period.
  DemoRandom random = DemoRandom::Stream(seed, {3, static_cast<std::uint64_t>(employee.index)});
  LeaveYear leave;
  // Only someone who joined in `upTo`'s year has a prorated entitlement. Anyone else starts from
  // January with the full year.
  const bool joinedThisYear = employee.hired.year() == std::chrono::year{upTo.year};
  const int firstMonth =
      joinedThisYear ? static_cast<int>(static_cast<unsigned>(employee.hired.month())) : 1;
  leave.annualBroughtForward = employee.leaveBroughtForward;
  leave.annualEntitled = Prorated(employee.annualLeave, firstMonth);
  leave.sickEntitled = Prorated(employee.sickLeave, firstMonth);

  for (int month = 1; month <= upTo.month; ++month) {
    const Period period{upTo.year, month};
    if (!employee.EmployedIn(period)) continue;
    // Nobody takes leave in the first or last few days of their service.
    const Date from = std::max(employee.hired, period.First());
    const Date to =
        employee.terminated ? std::min(*employee.terminated, period.Last()) : period.Last();
    // Working days are in hundredths, so 500 means five days. A month with fewer employed working
    // days than that gets no leave at all.
    if (WorkingDays(from, to, employee.week) < 500) continue;
    const auto index = static_cast<std::size_t>(month - 1);
    if (random.Chance(28)) {
      const Hundredths wanted = random.Between(50, 300, 50);
      // The cap reads the balance after the previous month, which already counts the months filled
      // earlier in this loop. Leave therefore never exceeds what is left, but only because months
      // are planned in order.
      leave.annualTaken[index] = std::min(wanted, leave.AnnualBalanceAt(month - 1));
    }
    if (random.Chance(12)) {
      const Hundredths wanted = random.Between(100, 200, 100);
      leave.sickTaken[index] = std::min(wanted, leave.SickBalanceAt(month - 1));
    }
  }
  return leave;
}

void WriteLeaveYears(db::Connection& connection, int year) {
  RowWriter leaveYear(
      connection, "LEAVESET",
      {"PERIOD", "START_DATE", "END_DATE", "CUT_OFF_DATE", "PRORATE_METHOD", "CATEGORY"});
  // Writes the year before as well as `year`, both as calendar years with the same settings.
  for (int y : {year - 1, year}) {
    // Calendar-year leave, prorated by month of joining.
    leaveYear.Text("PERIOD", std::to_string(y))
        .Day("START_DATE", MakeDate(y, 1, 1))
        .Day("END_DATE", MakeDate(y, 12, 31))
        .Integer("CUT_OFF_DATE", 15)
        .Text("PRORATE_METHOD", "M")
        .Text("CATEGORY", "C")
        .Insert();
  }
}

LeaveTransactionWriter::LeaveTransactionWriter(db::Connection& connection)
    : rows_(connection, "EMP_LVTX",
            {"FIN_PERIOD", "EMPCODE", "LEAVE_CODE", "YEAR", "MONTH", "ENTITLE_DAY", "TXTOTAL",
             "TXBF", "TXENTITLE", "TXTAKE", "TXADJU", "TXBALANCE", "DESC"}) {}

void LeaveTransactionWriter::Write(const DemoEmployee& employee, const LeaveYear& leave,
                                   const Period& upTo) {
  const std::string year = std::to_string(upTo.year);
  for (int month = 1; month <= upTo.month; ++month) {
    if (!employee.EmployedIn(Period{upTo.year, month})) continue;
    char monthText[16];
    // Two-digit month text, such as "03" for March.
    std::snprintf(monthText, sizeof monthText, "%02d", month);
    // Within each employed month, the annual-leave row is written before the sick-leave row.
    const bool isAnnual[] = {true, false};
    for (bool annual : isAnnual) {
      // Only annual leave carries days over from the year before. Sick leave starts each year from
      // its entitlement alone.
      const Hundredths broughtForward = annual ? leave.annualBroughtForward : 0;
      const Hundredths entitled = annual ? leave.annualEntitled : leave.sickEntitled;
      // TXTAKE is the year-to-date figure, not the month's own leave, so TXBALANCE is the balance
      // left at the end of this month.
      const Hundredths taken = annual ? leave.AnnualTakenTo(month) : leave.SickTakenTo(month);
      rows_.Text("FIN_PERIOD", year)
          .Text("EMPCODE", employee.empNo)
          .Text("LEAVE_CODE", annual ? kAnnualLeave : kSickLeave)
          .Text("YEAR", year)
          .Text("MONTH", monthText)
          .Quantity("ENTITLE_DAY", annual ? employee.annualLeave : employee.sickLeave)
          .Quantity("TXTOTAL", broughtForward + entitled)
          .Quantity("TXBF", broughtForward)
          .Quantity("TXENTITLE", entitled)
          .Quantity("TXTAKE", taken)
          .Quantity("TXADJU", 0)
          .Quantity("TXBALANCE", broughtForward + entitled - taken)
          .Text("DESC", annual ? "Annual Leave" : "Sick Leave")
          .Insert();
    }
  }
}

}  // namespace payslip::demo
