#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/types/date_time.h"
#include "platform/types/money.h"

// The text rules of the payslip's footer summaries, free of the form and the
// database: dates and date ranges, the payslip and overtime windows, bank lines and
// the daily-rated line. The form's handlers feed them the rows they read.
namespace payslip::slip {

// A date in upper-case "DD/MMM/YYYY" (08/MAY/2014); empty text for no date.
std::string SlipDate(std::optional<Date> date);

// ": " + first + " TO " + second. A range with a missing end prints as empty text:
// a payslip never shows a date that is not in the payroll's tables.
std::string DateRangeText(std::optional<Date> start, std::optional<Date> end);

// The dates of one pay group period row (PGRP_TRX).
struct PayGroupDates {
  std::optional<Date> start{}, mid{}, end{};
  std::optional<Date> otStart{}, otMid{}, otEnd{};
};

// The parameter dialog's period choice and the employee's pay, as the windows use them.
struct WindowRules {
  bool midMonth = false;     // "Mid Month" chosen
  bool endMonth = false;     // "End Month" chosen
  bool semiMonthly = false;  // the employee's IS_SEMI_MTH is "T"
  bool showFull = false;     // PAYSLIP/SHOW_FULL
};

struct DateWindow {
  std::optional<Date> start, end;
};

// The payslip window of the pay group row (none: no dates): its start and end, from
// the day after the mid date for a semi-monthly employee's end-month payslip (unless
// show full), and to the mid date for "Mid Month".
DateWindow PayslipWindow(const std::optional<PayGroupDates>& row, const WindowRules& rules);

// `window` narrowed to the employee's service: a hire date inside it becomes the
// start, a termination date inside it the end (both tested against `window`).
// `terminationTaken` tells whether the end is the termination date.
DateWindow ClampToService(const DateWindow& window, std::optional<Date> hired,
                          std::optional<Date> terminated, bool& terminationTaken);

// The overtime window: the pay group row's overtime dates when it has an overtime
// start; otherwise the dates of the "OVERTIME" group's row, otherwise the pay group
// row's own dates; each narrowed for semi-monthly employees unless show full. With
// no row at all the start is missing and `previousEnd` stays the end.
DateWindow OvertimeWindow(const std::optional<PayGroupDates>& groupRow,
                          const std::optional<PayGroupDates>& overtimeRow, const WindowRules& rules,
                          std::optional<Date> previousEnd);

// One row of the bank split work table (EMP_BKDS).
struct BankSplitRow {
  std::string bankId;
  std::string branch;
  std::string accountNo;
  Money amount;
};

// The four bank lines: description and amount, and the total of every row.
struct BankLines {
  struct Line {
    std::string text;
    std::string amount;
  };
  std::array<Line, 4> lines;
  Money total;
};

// The first four rows print ("BANK : " + bank id + branch + " AC# : " + account,
// amount in "##,##0.00"); every row counts in the total.
BankLines ComposeBankLines(const std::vector<BankSplitRow>& rows);

// "BANK : " + bank id + branch + " AC# : " + account number.
std::string BankLineText(const std::string& bankId, const std::string& branch,
                         const std::string& accountNo);

// The message shown when the bank lines do not add up to the nett pay.
std::string BankTallyMessage(const std::string& empNo, Money bankTotal);

// "Start Date: DD/MM/YYYY , End Date: DD/MM/YYYY" of the daily-rated periods.
std::string DailyRatedCaption(std::optional<Date> firstStart, std::optional<Date> lastEnd);

}  // namespace payslip::slip
