/*
 * Computes leave-ledger figures for payslip lines and provides small text helpers. LeaveFigure
 * turns a YYYYMM period into a ledger key: it finds the leave year holding the period's first day,
 * may move the year start to the hire anniversary, derives the month number within that year, and
 * reads the figure chosen by a letter. Index orders of the leave-code and ledger sets are changed,
 * and all three sets' cursors are left wherever the lookups stop.
 */
#include "lines/leave_helpers.h"

#include <cstdio>
#include <cstdlib>

#include "platform/db/data_set.h"
#include "util/number_format.h"
#include "util/text.h"

namespace payslip::lines {
namespace {

constexpr const char* kLedgerOrder = "FIN_PERIOD;EMPCODE;LEAVE_CODE;YEAR;MONTH";

void UseOrder(db::DataSet& dataSet, const char* order) {
  // The index is set only when it differs, so repeated calls with the same order do no index work.
  if (dataSet.IndexFieldNames() != order) dataSet.SetIndexFieldNames(order);
}

// Months counted from year zero let two dates subtract into a month difference across year
// boundaries.
int MonthIndex(int year, int month) { return year * 12 + month; }

std::string TwoDigits(int number) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", number);
  return buffer;
}

// The leave year holding a day, with its start and proration method.
struct LeaveYear {
  bool found = false;
  std::string year;
  int startYear = 0, startMonth = 0;
  std::string method;
};

LeaveYear FindLeaveYear(db::DataSet& leaveYears, Date day) {
  LeaveYear result;
  for (leaveYears.First(); !leaveYears.Eof(); leaveYears.Next()) {
    const std::optional<Date> start = leaveYears.FieldByName("START_DATE").AsDate();
    const std::optional<Date> end = leaveYears.FieldByName("END_DATE").AsDate();
    // Rows missing either date are skipped; the range is inclusive, and the first containing row
    // wins, with the cursor left on it.
    if (!start || !end || day < *start || day > *end) continue;
    result.found = true;
    result.year = leaveYears.FieldByName("PERIOD").AsText();
    result.startYear = static_cast<int>(start->year());
    result.startMonth = static_cast<int>(static_cast<unsigned>(start->month()));
    result.method = leaveYears.FieldByName("PRORATE_METHOD").AsText();
    return result;
  }
  return result;
}

bool AnniversaryRuleApplies(const std::string& method, db::DataSet& leaveCodes,
                            const std::string& leaveCode) {
  UseOrder(leaveCodes, "CATEGORY;CODE");
  const bool codeFound = leaveCodes.FindKey({std::string("LEA"), leaveCode});
  const std::string budget = codeFound ? leaveCodes.FieldByName("VAR_BUDGET").AsText() : "";
  // For methods A, Z and B the rule applies unless the code is found with VAR_BUDGET "C". For
  // other methods it applies only when the code is found and its VAR_BUDGET is not "A". The call
  // leaves leaveCodes in CATEGORY;CODE order.
  if (method == "A" || method == "Z" || method == "B") return !codeFound || budget != "C";
  return codeFound && budget != "A";
}

Money Figure(db::DataSet& ledger, const std::vector<db::Value>& key, char letter,
             const std::string& month) {
  auto field = [&](const char* name) { return ledger.FieldByName(name).AsMoney(); };
  auto takenOfMonth12 = [&]() {
    std::vector<db::Value> month12 = key;
    month12.back() = std::string("12");
    // The month-12 lookup moves the ledger cursor, so callers must read the current row's fields
    // before calling it, as case 'B' does.
    return ledger.FindKey(month12) ? field("TXTAKE") : Money();
  };
  switch (letter) {
    case 'A':
      return field("TXADJU");
    case 'B': {
      const Money entitled = field("TXENTITLE");
      return entitled - takenOfMonth12();
    }
    case 'C': {
      const Money taken = field("TXTAKE");
      if (month != "01") return taken;
      ledger.Prior();
      // For month "01", the TXTAKE of the preceding ledger row in index order is subtracted,
      // unless the cursor has reached the start.
      return ledger.Bof() ? taken : taken - field("TXTAKE");
    }
    case 'E':
      return field("TXENTITLE");
    case 'F':
      return field("TXBF") - field("TXADJU");
    case 'T':
      return field("TXTOTAL");
    case 'X':
    case 'Y':
      return field("TXTAKE");
    case 'Z':
      return field("TXBALANCE");
    default:
      return Money();
  }
}

}  // namespace

Money LeaveFigure(db::DataSet& leaveYears, db::DataSet& leaveCodes, db::DataSet& ledger,
                  const LeaveFigureRequest& request) {
  // Periods shorter than six characters give zero.
  if (request.period.size() < 6) return Money();
  const int year = std::atoi(request.period.substr(0, 4).c_str());
  const int month = std::atoi(request.period.substr(4, 2).c_str());
  const Date firstDay{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                      std::chrono::day{1}};

  LeaveYear leaveYear = FindLeaveYear(leaveYears, firstDay);
  // Without a leave year holding the period there is no method to apply: every figure is 0.
  if (leaveYear.found && request.hireDate &&
      AnniversaryRuleApplies(leaveYear.method, leaveCodes, request.leaveCode)) {
    const int hireYear = static_cast<int>(request.hireDate->year());
    const int hireMonth = static_cast<int>(static_cast<unsigned>(request.hireDate->month()));
    const int anniversaryYear =
        (hireYear == year || hireMonth == 1 || month >= hireMonth) ? year : year - 1;
    leaveYear.year = std::to_string(anniversaryYear);
    leaveYear.startYear = anniversaryYear;
    leaveYear.startMonth = hireMonth;
  }

  char letter = request.letter;
  // Continuing the example, (2024*12+3) - (2023*12+7) + 1 = 9, giving month number "09".
  std::string monthNumber = TwoDigits(MonthIndex(year, month) -
                                      MonthIndex(leaveYear.startYear, leaveYear.startMonth) + 1);
  // LUMBRO always reads month 12 and turns letter C into E; letter Y also forces month 12.
  if (request.clientProfile == "LUMBRO") {
    monthNumber = "12";
    if (letter == 'C') letter = 'E';
  }
  if (letter == 'Y') monthNumber = "12";

  UseOrder(ledger, kLedgerOrder);
  // The leave year fills both the FIN_PERIOD and YEAR parts of the key, in kLedgerOrder.
  const std::vector<db::Value> key = {leaveYear.year, request.employee, request.leaveCode,
                                      leaveYear.year, monthNumber};
  Money figure = ledger.FindKey(key) ? Figure(ledger, key, letter, monthNumber) : Money();
  if (request.clientProfile == "RASKIN") {
    // RASKIN figures are converted from hours to days through a two-decimal text round trip.
    figure = Money::Parse(HoursToDays(util::FormatFloat("0.00", figure)));
  }
  return figure;
}

std::string HoursToDays(std::string_view hours) {
  const std::string trimmed = util::TrimSpaces(hours);
  if (trimmed.empty()) return "0";
  // Hours are divided by 8. The rounding below works on the magnitude of the raw scaled value and
  // puts the sign back afterwards.
  const Money days = Money::FromDouble(Money::Parse(trimmed).ToDouble() / 8);
  const std::int64_t raw = days.Raw();
  const std::int64_t magnitude = raw < 0 ? -raw : raw;
  const std::int64_t whole = magnitude / Money::kScale * Money::kScale;
  const std::int64_t fraction = magnitude - whole;
  std::int64_t result = magnitude;
  // Fractions below 4900 raw units drop to the whole part, fractions of 5000 or more become whole
  // plus 5000, and fractions in between stay as they are.
  if (fraction < 4900) {
    result = whole;
  } else if (fraction >= 5000) {
    result = whole + 5000;
  }
  return util::FormatFloat("0.00", Money::FromRaw(raw < 0 ? -result : result));
}

std::string SetupValue(db::DataSet& table, std::string_view year, std::string_view code,
                       std::string_view column) {
  // An inactive table or a missing {year, code} row yields the code itself.
  if (table.Active() && table.FindKey({std::string(year), std::string(code)})) {
    return table.FieldByName(column).AsText();
  }
  return std::string(code);
}

std::string StripControlChars(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    // Bytes of value 30 or less are dropped; the unsigned cast keeps bytes of 128 and above.
    if (static_cast<unsigned char>(c) > 30) result.push_back(c);
  }
  return result;
}

}  // namespace payslip::lines
