/*
 * Text and date-window rules for the payslip footer that work on plain rows and option flags, with
 * no form or table access. PayslipWindow and OvertimeWindow build a start and end from pay group
 * dates and narrow semi-monthly periods around the mid date. ClampToService then pulls a window in
 * to the hire and termination dates. The date formatters, the bank-line composer and the tally
 * message turn the results into captions.
 */
#include "report/footer_rules.h"

#include <chrono>
#include <cstdio>

#include "platform/report/display_format.h"
#include "report/amount_field_rules.h"
#include "util/calendar.h"
#include "util/number_format.h"

namespace payslip::slip {
namespace {

// A missing date stays missing. Otherwise it steps one calendar day through sys_days, so 31 Jan
// becomes 1 Feb.
std::optional<Date> DayAfter(std::optional<Date> date) {
  if (!date) return std::nullopt;
  return Date(std::chrono::sys_days(*date) + std::chrono::days(1));
}

bool Within(std::optional<Date> day, const DateWindow& window) {
  // False if the day or either bound is missing; both bounds are inclusive.
  return day && window.start && window.end && *day >= *window.start && *day <= *window.end;
}

// The window of a row's (start, mid, end) dates, narrowed for semi-monthly pay.
DateWindow NarrowedWindow(std::optional<Date> start, std::optional<Date> mid,
                          std::optional<Date> end, const WindowRules& rules) {
  DateWindow window{start, end};
  // The full window is kept with show full on or for an employee who is not semi-monthly. End
  // month is tested before mid month, so it wins when both are set.
  if (rules.showFull || !rules.semiMonthly) return window;
  if (rules.endMonth) {
    window.start = DayAfter(mid);
  } else if (rules.midMonth) {
    window.end = mid;
  }
  return window;
}

std::string SlashDate(std::optional<Date> date) {
  return date ? report::FormatDate("DD/MM/YYYY", *date) : std::string();
}

}  // namespace

std::string SlipDate(std::optional<Date> date) {
  // A missing date, or one that is not a valid calendar date, gives empty text.
  if (!date || !date->ok()) return {};
  char buffer[32];
  // The day is zero-padded to two digits, the month is MonthAbbrev of its number 1 to 12, and the
  // year has four digits.
  std::snprintf(buffer, sizeof buffer, "%02u/%s/%04d", static_cast<unsigned>(date->day()),
                util::MonthAbbrev(static_cast<int>(static_cast<unsigned>(date->month()))).c_str(),
                static_cast<int>(date->year()));
  return buffer;
}

std::string DateRangeText(std::optional<Date> start, std::optional<Date> end) {
  // Either end missing gives empty text, never half a range.
  if (!start || !end) return {};
  return ": " + SlipDate(start) + " TO " + SlipDate(end);
}

DateWindow PayslipWindow(const std::optional<PayGroupDates>& row, const WindowRules& rules) {
  DateWindow window;
  if (row) {
    window = {row->start, row->end};
    // Only the end-month payslip of a semi-monthly employee without show full starts on the day
    // after the mid date.
    if (!rules.showFull && rules.endMonth && rules.semiMonthly) window.start = DayAfter(row->mid);
  }
  // Mid month cuts the end to the mid date whatever the semi-monthly and show full flags are. With
  // no row the end stays missing.
  if (rules.midMonth) window.end = row ? row->mid : std::nullopt;
  return window;
}

DateWindow ClampToService(const DateWindow& window, std::optional<Date> hired,
                          std::optional<Date> terminated, bool& terminationTaken) {
  DateWindow clamped = window;
  terminationTaken = false;
  // Both tests use the original window. Example: window 1 to 31 May, hired 10 May, terminated 20
  // May gives 10 to 20 May with terminationTaken true.
  if (Within(hired, window)) clamped.start = hired;
  if (Within(terminated, window)) {
    clamped.end = terminated;
    terminationTaken = true;
  }
  return clamped;
}

DateWindow OvertimeWindow(const std::optional<PayGroupDates>& groupRow,
                          const std::optional<PayGroupDates>& overtimeRow, const WindowRules& rules,
                          std::optional<Date> previousEnd) {
  // The pay group row's overtime dates win once it has an overtime start. Its otMid and otEnd are
  // used as they are, even when missing.
  if (groupRow && groupRow->otStart) {
    return NarrowedWindow(groupRow->otStart, groupRow->otMid, groupRow->otEnd, rules);
  }
  // Otherwise it falls back to the OVERTIME group's row, then to the pay group row.
  const std::optional<PayGroupDates>& row = overtimeRow ? overtimeRow : groupRow;
  if (row) return NarrowedWindow(row->start, row->mid, row->end, rules);
  return {std::nullopt, previousEnd};
}

std::string BankLineText(const std::string& bankId, const std::string& branch,
                         const std::string& accountNo) {
  return "BANK : " + bankId + branch + " AC# : " + accountNo;
}

BankLines ComposeBankLines(const std::vector<BankSplitRow>& rows) {
  BankLines result;
  // Every row adds to the total, but only the first four fill lines. A fifth row's amount counts
  // without a line of its own.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const BankSplitRow& row = rows[i];
    if (i < result.lines.size()) {
      result.lines[i] = {BankLineText(row.bankId, row.branch, row.accountNo),
                         util::FormatFloat(kBankPattern, row.amount)};
    }
    result.total += row.amount;
  }
  return result;
}

std::string BankTallyMessage(const std::string& empNo, Money bankTotal) {
  // Two decimals with no thousands separator, so 2950 shows as 2950.00.
  return "Employee#" + empNo +
         " Bank amount not tally! NBANKAMT :" + util::FormatFloat("0.00", bankTotal);
}

std::string DailyRatedCaption(std::optional<Date> firstStart, std::optional<Date> lastEnd) {
  return "Start Date: " + SlashDate(firstStart) + " , " + "End Date: " + SlashDate(lastEnd);
}

}  // namespace payslip::slip
