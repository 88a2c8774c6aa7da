#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "demo/calendar.h"
#include "demo/cents.h"
#include "demo/row_writer.h"
#include "demo/workforce.h"

namespace payslip::db {
class Connection;
}

namespace payslip::demo {

// Leave codes of the company (CODE rows of category LEA).
inline constexpr std::string_view kAnnualLeave = "ANNU";
inline constexpr std::string_view kSickLeave = "SICK";

// One employee's annual and sick leave in the leave year (the calendar year),
// in days (hundredths), month by month. Index 0 is January.
struct LeaveYear {
  Hundredths annualBroughtForward = 0;
  Hundredths annualEntitled = 0;
  Hundredths sickEntitled = 0;
  std::array<Hundredths, 12> annualTaken{};
  std::array<Hundredths, 12> sickTaken{};

  // Taken from January to `month`, and what is left after it.
  Hundredths AnnualTakenTo(int month) const;
  Hundredths SickTakenTo(int month) const;
  Hundredths AnnualBalanceAt(int month) const;
  Hundredths SickBalanceAt(int month) const;
};

// The leave the employee takes from January to `upTo`, only in months they
// are employed and never beyond what is left. New joiners' entitlement is
// prorated by the months remaining in the year.
LeaveYear PlanLeave(std::uint64_t seed, const DemoEmployee& employee, const Period& upTo);

// Writes the leave years (LEAVESET) of `year` and the year before.
void WriteLeaveYears(db::Connection& connection, int year);

// Appends the monthly leave transactions (EMP_LVTX) of employees.
class LeaveTransactionWriter {
 public:
  explicit LeaveTransactionWriter(db::Connection& connection);

  // One row per leave code and month employed, January to `upTo`, with the
  // running figures of the leave year.
  void Write(const DemoEmployee& employee, const LeaveYear& leave, const Period& upTo);
  std::int64_t Rows() const { return rows_.Rows(); }

 private:
  RowWriter rows_;
};

}  // namespace payslip::demo
