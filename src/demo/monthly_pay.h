#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "demo/banks.h"
#include "demo/calendar.h"
#include "demo/cents.h"
#include "demo/leave_ledger.h"
#include "demo/pay_codes.h"
#include "demo/workforce.h"

namespace payslip::demo {

// An allowance (positive) or deduction (negative) of a pay run.
struct PayItem {
  std::string_view code;
  Cents amount = 0;
  Cents rate = 0;
  Hundredths frequency = 0;  // days or units the rate was paid for
};

// Days or hours behind a leave-related allowance.
struct LeavePay {
  std::string_view code;
  Hundredths days = 0, hours = 0;
  Cents dailyRate = 0, hourlyRate = 0;
  Cents amount = 0, dailyAmount = 0, hourlyAmount = 0;
};

struct OvertimeItem {
  const OvertimeKind* kind = nullptr;
  Hundredths hours = 0;
  Cents rate = 0, amount = 0;
};

struct ShiftItem {
  const ShiftKind* kind = nullptr;
  Hundredths count = 0;
  Cents rate = 0, amount = 0;
};

struct RestDayItem {
  const RestDayKind* kind = nullptr;
  Hundredths days = 0;
  Cents rate = 0, amount = 0;
};

// Unpaid leave, lateness or absence; the amount is negative.
struct AttendanceItem {
  std::string_view type;
  Hundredths quantity = 0;
  Cents rate = 0, amount = 0;
};

// One pay run of an employee in a period (a P_HTRX row and its details).
// Deductions, employee CPF and attendance amounts are negative, so that the
// nett pay is the plain sum of what the payslip shows.
struct PayRun {
  char cycle = 'E';       // 'M' mid-month advance, 'E' end of month
  Hundredths payDay = 0;  // days paid, or hours for hourly-rated
  Cents dailyRate = 0, hourlyRate = 0;
  Cents basic = 0, mvc = 0;
  std::vector<PayItem> items;
  std::vector<LeavePay> leavePay;
  std::vector<OvertimeItem> overtime;
  std::vector<ShiftItem> shifts;
  std::vector<RestDayItem> restDays;
  std::vector<AttendanceItem> unpaidDays, unpaidHours, absences;

  Cents cpfEmployee = 0;  // negative
  Cents cpfEmployer = 0;
  Cents levy = 0, sdl = 0;
  Cents gross = 0, cpfWage = 0, nett = 0;
  Cents ordinaryWage = 0, additionalWage = 0, additionalPaid = 0;
  PaymentSplit payment;
  std::int64_t chequeNo = 0;

  Hundredths annualTaken = 0, annualYearToDate = 0, annualBalance = 0;
  Hundredths sickTaken = 0, sickYearToDate = 0, sickBalance = 0;
  Hundredths workDays = 0;

  Cents OvertimeTotal() const;
  Cents ShiftTotal() const;
  Cents RestDayTotal() const;
  Cents UnpaidDayTotal() const;   // negative
  Cents UnpaidHourTotal() const;  // negative
  Cents AbsenceTotal() const;     // negative
  Cents AttendanceTotal() const { return UnpaidDayTotal() + UnpaidHourTotal() + AbsenceTotal(); }
  Cents AllowanceTotal() const;  // positive items, benefits included
  Cents DeductionTotal() const;  // negative items
  // Items paid out: everything but benefits in kind.
  Cents CashItemTotal() const;
  Hundredths UnpaidDays() const;
  Hundredths AbsentDays() const;
};

// The pay runs of one employee in `period`: none when not employed, an 'M' and
// an 'E' run for semi-monthly pay, otherwise one 'E' run. Cheques are numbered
// from `nextChequeNo`, which moves on.
std::vector<PayRun> ComputeMonthPay(std::uint64_t seed, const DemoEmployee& employee,
                                    const Period& period, const LeaveYear& leave,
                                    std::int64_t& nextChequeNo);

}  // namespace payslip::demo
