// payslip lines: the payslip lines a build left for a user, as a readable table.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "data/table_access.h"
#include "host/user_id.h"
#include "module_call.h"
#include "options.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/types/utf8_text.h"
#include "util/number_format.h"
#include "util/text.h"

namespace payslip::cli {
namespace {

constexpr const char* kHelp =
    "usage: payslip lines --db PATH --user ID --period YYYYMM [--employee EMP_NO]\n"
    "\n"
    "Prints the payslip lines of the user for the period, as the last build left them\n"
    "(see 'payslip build-lines'): per employee, each line's code, the earnings side\n"
    "(description, CPF type, rate, days or hours, amount) and the deductions side\n"
    "(description, CPF type, count, amount), then the totals and the nett they make.\n"
    "Empty filler lines are counted, not printed.\n";

// Formats with thousands separators and two decimals, for example 1234.5 becomes "1,234.50".
std::string Amount(const db::Field& field) {
  return util::FormatFloat("#,##0.00", field.AsMoney());
}

// `text` in a column `width` characters wide: cut without splitting a character, or
// filled with blanks (on the right, or on the left for a right-aligned column).
// Amounts are never cut: they only get blanks in front.
std::string Column(const std::string& text, std::size_t width, bool left = true) {
  return Utf8Column(text, width, left);
}

// Running sums for the current employee. Filler lines are counted here and not printed, although
// their amounts are still added.
struct Totals {
  Money earnings, deductions;
  int fillers = 0;
};

void PrintTotals(const std::string& employee, const Totals& totals) {
  // An empty employee means no group has started, either before the first row or when the query
  // returned none. Nothing is printed then.
  if (employee.empty()) return;
  std::printf("  %-5s %-52s %12s   %-39s %12s\n", "", "earnings",
              util::FormatFloat("#,##0.00", totals.earnings).c_str(), "deductions",
              util::FormatFloat("#,##0.00", totals.deductions).c_str());
  // Nett is the plain sum of the two totals. Deduction amounts are added as stored, with no change
  // of sign.
  std::printf("  %-5s nett %s   (%d filler lines)\n\n", "",
              util::FormatFloat("#,##0.00", totals.earnings + totals.deductions).c_str(),
              totals.fillers);
}

}  // namespace

int RunLines(const std::vector<std::string>& args) {
  Options options(args, {"db", "user", "period", "employee"}, {"help"});
  if (options.Has("help")) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  // Only --db and --user are checked here; the period comes from ReadPeriod.
  for (const char* required : {"db", "user"}) {
    if (!options.Has(required))
      throw UsageError(std::string("option --") + required + " is required");
  }
  const std::string period = std::to_string(ReadPeriod(options));
  // The id is turned into its key form before it is checked, bound and printed. A bad id gives
  // status 1, not the usage status 2.
  const std::string user = host::UserIdKey(*options.Value("user"));
  if (std::optional<std::string> problem = host::UserIdProblem(user)) {
    std::fprintf(stderr, "error: %s\n", problem->c_str());
    return 1;
  }
  db::Connection connection;
  connection.connectPath = *options.Value("db");
  // Printing never writes: a database that may only be read is printed too.
  connection.readOnly = true;
  connection.Open();
  db::Query lines(connection, "QueryLines");
  lines.sql.Add("SELECT * FROM PAYSLIP WHERE USERID=:USERID AND PERIOD=:PERIOD");
  // The EMP_NO condition is added only with --employee, before ORDER BY, and its parameter is
  // bound only in that case too.
  if (options.Has("employee")) lines.sql.Add("AND EMP_NO=:EMP_NO");
  // Ordering by EMP_NO keeps each employee's rows together. The loop relies on that to print one
  // header and one totals block per employee.
  lines.sql.Add("ORDER BY EMP_NO, PRTLINE, ID");
  lines.ParamByName("USERID").SetText(user);
  lines.ParamByName("PERIOD").SetText(period);
  if (options.Has("employee")) lines.ParamByName("EMP_NO").SetText(*options.Value("employee"));
  // The PAYSLIP table password is given before Open.
  data::GiveTablePassword(lines, "PAYSLIP");
  lines.readOnly = true;
  lines.Open();

  std::string employee;
  Totals totals;
  int count = 0;
  for (; !lines.Eof(); lines.Next()) {
    const std::string emp = lines.FieldByName("EMP_NO").AsText();
    // A new EMP_NO closes the previous employee's totals and starts a new group. On the first row
    // the previous employee is empty, so no totals print.
    if (emp != employee) {
      PrintTotals(employee, totals);
      employee = emp;
      totals = Totals();
      std::printf("%s\n", emp.c_str());
    }
    const std::string desc1 = lines.FieldByName("DESC1").AsText();
    const std::string desc2 = lines.FieldByName("DESC2").AsText();
    const Money amt1 = lines.FieldByName("AMT1").AsMoney(),
                amt2 = lines.FieldByName("AMT2").AsMoney();
    // Amounts are added and the row counted before the filler check, so count and totals include
    // filler rows.
    totals.earnings += amt1;
    totals.deductions += amt2;
    ++count;
    if (desc1.empty() && desc2.empty() && amt1.IsZero() && amt2.IsZero()) {
      ++totals.fillers;
      continue;
    }
    std::string days = lines.FieldByName("DAYS").AsText();
    // Falls back to HOURS when DAYS is empty; both share the same 8-wide column.
    if (days.empty()) days = lines.FieldByName("HOURS").AsText();
    // An amount is left blank only when its description is empty and it is zero. A described line
    // with a zero amount still shows "0.00".
    const std::string line =
        "  " + Column(lines.FieldByName("PRTLINE").AsText(), 5) + " " + Column(desc1, 30) + " " +
        Column(lines.FieldByName("TYPE1").AsText(), 1) + " " +
        Column(lines.FieldByName("RATE1").AsText(), 8, false) + " " + Column(days, 8, false) + " " +
        util::PadLeft(desc1.empty() && amt1.IsZero() ? "" : Amount(lines.FieldByName("AMT1")), 12,
                      ' ') +
        " | " + Column(desc2, 24) + " " + Column(lines.FieldByName("TYPE2").AsText(), 1) + " " +
        Column(lines.FieldByName("RATE2").AsText(), 6, false) + " " +
        util::PadLeft(desc2.empty() && amt2.IsZero() ? "" : Amount(lines.FieldByName("AMT2")), 12,
                      ' ');
    std::printf("%s\n", line.c_str());
  }
  PrintTotals(employee, totals);
  // The count includes filler lines.
  std::printf("%d payslip lines of user %s for %s\n", count, user.c_str(), period.c_str());
  return 0;
}

}  // namespace payslip::cli
