/*
 * Turns the editor's criteria rows into an SQL condition over the EMPLOYEE and EMPSERV tables, and
 * builds the date condition for the period window codes. CriteriaClause passes each row, with its
 * 1-based line number, to a ClauseWriter. The writer checks the row, keeps a running bracket depth
 * across rows and appends the row's fragment. Finish then requires the depth to be back at zero
 * and wraps the text. BuildPeriodWindowClause scans the pay group headers and their periods to
 * find the widest start and end of one period.
 */
#include "query/query_clause.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "data/table_access.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/types/date_time.h"
#include "query/query_error.h"
#include "query/short_date.h"
#include "util/text.h"

namespace payslip::query {
namespace {

// Fields written unquoted as numbers; Fragment tests these before the code fields and before any
// type-based branch.
constexpr std::array<const char*, 6> kNumberFields = {
    "AGE", "LEN_OF_SVS_MTH", "OLD_SALARY", "INCREMENT_SALARY", "NEW_SALARY", "LEN_OF_SVS_YRS"};
// Code fields are EMPSERV columns, and their value is always quoted whatever the row's type.
constexpr std::array<const char*, 4> kCodeFields = {"CATEGORY", "DEPARTMENT", "OCCUPATION",
                                                    "COST_CENTRE"};
constexpr std::array<const char*, 4> kPeriodWindowCodes = {"ACTIVE", "TERM", "HIRE", "CONF"};

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

template <std::size_t N>
bool OneOf(const std::string& text, const std::array<const char*, N>& names) {
  return std::any_of(names.begin(), names.end(), [&](const char* name) { return text == name; });
}

// Doubles each single quote, e.g. O'Neil becomes 'O''Neil', so the value cannot close the SQL
// literal early.
std::string Quoted(const std::string& value) {
  std::string literal = "'";
  for (char c : value) {
    if (c == '\'') literal += '\'';
    literal += c;
  }
  return literal + "'";
}

bool AllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](unsigned char c) { return std::isdigit(c) != 0; });
}

// A plain decimal number: optional sign, digits, optional fraction.
bool PlainNumber(const std::string& text) {
  // Blanks are trimmed first. '12.', '.5' and '-3' pass, while '.', an empty text and '1e3' fail.
  std::string rest = util::TrimSpaces(text);
  if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) rest.erase(0, 1);
  const std::size_t point = rest.find('.');
  if (point == std::string::npos) return AllDigits(rest);
  const std::string whole = rest.substr(0, point);
  const std::string fraction = rest.substr(point + 1);
  return (whole.empty() || AllDigits(whole)) && (fraction.empty() || AllDigits(fraction)) &&
         !(whole.empty() && fraction.empty());
}

// Allows only letters, digits and underscores, with no leading digit, because the field name goes
// straight into the SQL as a column name.
bool PlainColumnName(const std::string& name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0 || c == '_'; });
}

// Text made only of `bracket` and blanks; answers how many brackets it holds.
std::optional<int> Brackets(const std::string& text, char bracket) {
  // An empty or all-blank text counts 0 brackets, and ' (( ' counts 2.
  int count = 0;
  for (char c : text) {
    if (c == bracket) {
      ++count;
    } else if (c != ' ') {
      return std::nullopt;
    }
  }
  return count;
}

class ClauseWriter {
 public:
  // The checks run in a fixed order, so the first failure names the problem. depth_ carries over
  // from row to row, so a bracket may open in one row and close in a later one.
  void Add(const Criterion& row, int line) {
    line_ = line;
    const std::string& f = row.field;
    if (f.empty()) {
      // A row the person left blank adds nothing; one that names a field number or a
      // value is a condition that must not be dropped, or the query selects more.
      if (row.fieldNo != 0) {
        Fail("field number " + std::to_string(row.fieldNo) + " is not in the field catalogue");
      }
      if (!util::TrimSpaces(row.value).empty()) Fail("the value '" + row.value + "' has no field");
      return;
    }
    if (!PlainColumnName(f)) Fail("'" + f + "' is not a field of the employee records");
    if (row.op != ">" && row.op != ">=" && row.op != "<" && row.op != "<=" && row.op != "<>" &&
        row.op != "=" && row.op != "%") {
      Fail("'" + row.op + "' is not a comparison");
    }
    const std::string relation = Upper(util::TrimSpaces(row.relation));
    if (!relation.empty() && relation != "AND" && relation != "OR") {
      Fail("'" + row.relation + "' is not a relation (AND, OR or blank)");
    }
    const std::optional<int> opened = Brackets(row.status, '(');
    const std::optional<int> closed = Brackets(row.status2, ')');
    if (!opened) Fail("'" + row.status + "' is not an opening bracket");
    if (!closed) Fail("'" + row.status2 + "' is not a closing bracket");
    // Example: a row with '((' and ')' raises the depth by 1, and a later row with ')' brings it
    // back to 0.
    depth_ += *opened - *closed;
    if (depth_ < 0) Fail("a closing bracket has no opening bracket before it");
    text_ += Fragment(row);
  }

  std::string Finish() {
    if (depth_ != 0) {
      throw QueryError("The query's brackets do not pair up: an opening bracket is not closed");
    }
    return text_.empty() ? " " : " and (" + text_ + ")";
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw QueryError("Query line " + std::to_string(line_) + ": " + what);
  }

  std::string Fragment(const Criterion& row) const {
    const std::string& s = row.status;
    const std::string& f = row.field;
    // '%' is the editor's pattern comparison and is written as Like; the value keeps any wildcards
    // that were typed.
    const std::string o = row.op == "%" ? "Like" : row.op;
    const std::string& v = row.value;
    // The row's closing brackets and its relation to the next row follow the condition: status2
    // ')' and relation 'AND' give ')AND'.
    const std::string tail = row.status2 + row.relation;
    const std::string field = Upper(f);
    // Number fields use the trimmed value unquoted. Status '(', field AGE, '>' and ' 30 ' give '(
    // EMPSERV.AGE > 30 ' followed by the tail.
    if (OneOf(field, kNumberFields)) {
      if (!PlainNumber(v)) Fail("the value '" + v + "' of " + f + " is not a number");
      return s + " " + "EMPSERV." + f + " " + o + " " + util::TrimSpaces(v) + " " + tail;
    }
    if (OneOf(field, kCodeFields)) {
      return s + " " + "EMPSERV." + f + " " + o + " " + Quoted(v) + " " + tail;
    }
    // Date rows go to DateFragment. Text rows ('A') with an empty value and = or <> test for NULL
    // instead of comparing with ''.
    if (row.type == "D") return DateFragment(row, o);
    if (row.type == "A" && v.empty() && o == "=") {
      return s + " EMPLOYEE." + f + " IS NULL " + tail;
    }
    if (row.type == "A" && v.empty() && o == "<>") {
      // NOT goes inside the row's own bracket, so it negates this condition only.
      return s + " NOT EMPLOYEE." + f + " IS NULL " + tail;
    }
    // Everything else, including an empty value of another type or with another comparison,
    // compares the EMPLOYEE column with the quoted value.
    return s + " EMPLOYEE." + f + " " + o + " " + Quoted(v) + " " + tail;
  }

  // Tries the YEAR, MONTH and DAY keywords in that order, then a full d/m/yyyy date, and finally
  // treats an empty value as a NULL test.
  std::string DateFragment(const Criterion& row, const std::string& o) const {
    const std::string& s = row.status;
    const std::string& f = row.field;
    const std::string& v = row.value;
    const std::string tail = row.status2 + row.relation;
    const std::string field = Upper(f);
    // EFFECTIVE_DATE and PAYMENT_DATE are EMPSERV columns, and every other date field comes from
    // EMPLOYEE. The leading blanks keep the prefix apart from the row's opening brackets.
    const std::string p =
        field == "EFFECTIVE_DATE" || field == "PAYMENT_DATE" ? "  EMPSERV." : "  EMPLOYEE.";
    const std::string upper = Upper(v);
    struct Part {
      const char* keyword;
      const char* unit;
      std::size_t width;
    };
    for (const Part& part :
         {Part{"YEAR", "year", 4}, Part{"MONTH", "month", 2}, Part{"DAY", "day", 2}}) {
      const std::size_t at = upper.find(part.keyword);
      if (at == std::string::npos) continue;
      // The number starts one character after the keyword, skipping a separator such as '='.
      // 'YEAR=2023' takes 4 characters from index 5, giving 2023, and 'MONTH=3' takes '3'.
      const std::size_t from = at + std::string(part.keyword).size() + 1;
      const std::string w = from < v.size() ? v.substr(from, part.width) : std::string();
      if (!AllDigits(w)) {
        Fail("the value '" + v + "' of " + f + " needs a " + part.unit + " number after " +
             part.keyword);
      }
      // Example: MONTH=03 on HIRED_DATE with = gives 'extract (month from   EMPLOYEE.HIRED_DATE)
      // = 03'.
      return s + " extract (" + part.unit + " from " + p + f + ") " + " " + o + " " + w + " " +
             tail;
    }
    if (!v.empty()) {
      // The value must be day/month/four-digit year and is written as an ISO date literal, e.g.
      // 7/2/2024 becomes '2024-02-07'.
      const std::optional<Date> date = ParseShortDate(v);
      if (!date) Fail("'" + v + "' is not a valid date");
      return s + p + f + " " + o + " '" + FormatIsoDate(*date) + "' " + tail;
    }
    // An empty value with = tests for NULL. Any other comparison, not only <>, gets the NOT ... IS
    // NULL test below.
    if (o == "=") return s + p + f + " IS NULL " + tail;
    // NOT goes inside the row's own bracket and after the relation of the row before,
    // with its blanks.
    return s + " NOT" + p + f + " IS NULL " + tail;
  }

  // The fragments so far, the open bracket count after the latest row, and the line number that
  // Fail reports.
  std::string text_;
  int depth_ = 0;
  int line_ = 0;
};

}  // namespace

bool IsPeriodWindowCode(const std::string& code) { return OneOf(code, kPeriodWindowCodes); }

std::string CriteriaClause(const std::vector<Criterion>& rows) {
  ClauseWriter writer;
  int line = 0;
  // Lines are numbered from 1 in row order, and error messages show that number.
  for (const Criterion& row : rows) writer.Add(row, ++line);
  return writer.Finish();
}

std::string BuildPeriodWindowClause(db::Connection& connection, const std::string& code,
                                    const std::string& period) {
  // Both tables are opened read-only, ordered on their keys, so FindKey can find a group's period
  // by pay group and period.
  db::Table groups(connection, "TablePGRP_HDR");
  groups.tableName = "PGRP_HDR";
  groups.SetIndexFieldNames("PAY_GROUP;YEAR");
  groups.readOnly = true;
  db::Table periods(connection, "TablePGRP_TRX");
  periods.tableName = "PGRP_TRX";
  periods.SetIndexFieldNames("PAY_GROUP;PERIOD");
  periods.readOnly = true;
  groups.Open();
  periods.Open();
  std::optional<Date> start;
  std::optional<Date> end;
  bool found = false;
  for (groups.First(); !groups.Eof(); groups.Next()) {
    const std::string group = groups.FieldByName("PAY_GROUP").AsText();
    // LEAVE and CLAIM groups are skipped, and a group without this period adds nothing.
    if (group == "LEAVE" || group == "CLAIM") continue;
    if (!periods.FindKey({db::Value(group), db::Value(period)})) continue;
    const std::optional<Date> groupStart = periods.FieldByName("START_DATE").AsDate();
    const std::optional<Date> groupEnd = periods.FieldByName("END_DATE").AsDate();
    // The first matching group sets both bounds as they are, even empty ones. Later groups widen
    // them to the earliest start and latest end, and any later date replaces an empty bound.
    if (!found) {
      start = groupStart;
      end = groupEnd;
      found = true;
      continue;
    }
    if (groupStart && (!start || *groupStart < *start)) start = groupStart;
    if (groupEnd && (!end || *groupEnd > *end)) end = groupEnd;
  }
  const auto text = [](const std::optional<Date>& date) {
    // An unset bound becomes 1899-12-30, so with no matching group the window runs from 1899-12-30
    // to 1899-12-30.
    return date ? FormatIsoDate(*date) : std::string("1899-12-30");
  };
  const std::string from = text(start);
  const std::string to = text(end);
  // ACTIVE keeps anyone terminated on or after the start, and anyone hired by the end who has no
  // termination date.
  if (code == "ACTIVE") {
    return " and ( (EMPLOYEE.TERMINATION_DATE >= '" + from + "')" +
           " OR (EMPLOYEE.HIRED_DATE <= '" + to + "' and EMPLOYEE.TERMINATION_DATE is null ))";
  }
  // TERM, HIRE and every other code (CONF under the precondition) keep rows whose chosen date lies
  // in the window, both ends included.
  const char* column = code == "TERM"   ? "EMPLOYEE.TERMINATION_DATE"
                       : code == "HIRE" ? "EMPLOYEE.HIRED_DATE"
                                        : "EMPLOYEE.CONFIRM_DUE_DATE";
  return std::string(" and ( (") + column + " >= '" + from + "')" + " and (" + column + " <= '" +
         to + "' ))";
}

}  // namespace payslip::query
