#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/types/date_time.h"
#include "platform/types/money.h"

namespace payslip::db {
class DataSet;
}

// Small routines shared by the line builder and the payslip report: leave figures
// of the leave block, hours shown as days, setup lookups and text cleaning.
namespace payslip::lines {

// What LeaveFigure looks up.
struct LeaveFigureRequest {
  std::string employee;
  std::string leaveCode;
  std::string period;  // "YYYYMM"; empty gives 0
  std::string leaveScheme;
  std::optional<Date> hireDate;
  // A (adjustment), B, C, E (entitled), F (brought forward), T (total), X (taken),
  // Y (taken by month 12), Z (balance).
  char letter = 'Z';
  // The call's client profile: "LUMBRO" reads month 12 and C as E; "RASKIN" gives
  // the figure in days of eight hours.
  std::string clientProfile;
};

// The leave figure of an employee's leave code for a period, from the leave years
// (LEAVESET, index PERIOD), the leave codes (CODE, index CATEGORY;CODE) and the
// leave ledger (EMP_LVTX, index FIN_PERIOD;EMPCODE;LEAVE_CODE;YEAR;MONTH). The leave
// year is the LEAVESET year holding the period's first day, or the employee's own
// anniversary year when the leave code follows the anniversary rule; the month is
// counted from the leave year's start. A missing ledger row gives 0.
// REQUIRES: the three data sets open.
Money LeaveFigure(db::DataSet& leaveYears, db::DataSet& leaveCodes, db::DataSet& ledger,
                  const LeaveFigureRequest& request);

// Hours as days of eight hours, "0.00": a fraction below 0.49 is cut, one of 0.5 or
// more becomes .5, one in between stays. Blank text gives "0". Throws
// std::invalid_argument for text that is not a number.
std::string HoursToDays(std::string_view hours);

// `column` of the setup row (year, code) of `table` when the table is open and holds
// the row; otherwise `code` itself. The table's index order starts with year and code.
std::string SetupValue(db::DataSet& table, std::string_view year, std::string_view code,
                       std::string_view column);

// `text` without its characters whose code is 30 or less (line breaks, tabs).
std::string StripControlChars(std::string_view text);

}  // namespace payslip::lines
