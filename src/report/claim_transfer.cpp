// Medical claim transfer (client profile PENDRAKO): the period's claims rebuilt in
// the history tables OP_HTRX, OP_DTRXAW and OYTDEMPL, and the user's payslip lines
// replaced by one line per claim code.

#include <set>

#include "data/progress.h"
#include "data/table_access.h"
#include "platform/report/report_error.h"
#include "report/form_payslip.h"
#include "report/handler_support.h"
#include "report/write_unit.h"

namespace payslip::slip {
namespace {

// The last line code a claim statement fills with blank lines.
constexpr int kLastStatementLine = 31;

// A prepared statement with the table password, bound by name.
std::unique_ptr<db::Query> Statement(db::Connection& connection, const char* name,
                                     std::initializer_list<const char*> lines) {
  auto query = std::make_unique<db::Query>(connection, name);
  // Lines are appended in the given order; callers bind the parameters by name before each
  // ExecSQL.
  for (const char* line : lines) query->sql.Add(line);
  data::EnableTablePassword(*query);
  return query;
}

// The employees of the user under the call's selection clauses: only they get
// payslip lines (the history is rebuilt for every employee with claims).
std::set<std::string> UsersEmployees(db::Connection& connection, const host::CallContext& context) {
  db::Query query(connection, "AdsQueryUserEmployees");
  query.sql.Add("SELECT EMPLOYEE.EMP_NO FROM EMPLOYEE,EMPSERV");
  query.sql.Add("WHERE EMPLOYEE.EMP_NO=EMPSERV.EMP_NO AND EMPSERV.USERID=:USERID");
  // Each selection clause is added as its own SQL line after the WHERE condition, in this order.
  query.sql.Add(context.queryClause);
  query.sql.Add(context.accessClause);
  query.sql.Add(context.extraClause);
  query.ParamByName("USERID").SetText(context.userId);
  data::EnableTablePassword(query);
  // A set both removes duplicate rows of the join and gives quick lookup per employee in the loop.
  std::set<std::string> employees;
  for (query.Open(); !query.Eof(); query.Next()) {
    employees.insert(query.FieldByName("EMP_NO").AsText());
  }
  return employees;
}

// Closes the progress window however the transfer ends.
struct ProgressGuard {
  // Hides the progress window also when a stop or a missing pay code throws from the loop.
  ~ProgressGuard() { data::ProgressHide(); }
};

}  // namespace

void TFormPayslip::TransferMedicalClaims() {
  const std::string& period = Context.period;
  // Read before the write unit starts; it decides only who gets PAYSLIP lines, not whose history
  // is rebuilt.
  const std::set<std::string> usersEmployees = UsersEmployees(connection_, Context);

  auto deleteHeaders =
      Statement(connection_, "AdsQueryDelHTRX", {"DELETE FROM OP_HTRX WHERE PERIOD=:PERIOD"});
  auto deleteItems =
      Statement(connection_, "AdsQueryDelDTRXAW", {"DELETE FROM OP_DTRXAW WHERE PERIOD=:PERIOD"});
  auto deleteYearToDate =
      Statement(connection_, "AdsQueryDelYTD", {"DELETE FROM OYTDEMPL WHERE PERIOD=:PERIOD"});
  auto deleteLines =
      Statement(connection_, "AdsQueryDelPayslip", {"DELETE FROM PAYSLIP WHERE USERID=:USERID"});
  auto appendItem = Statement(connection_, "wwQueryHTRXAW",
                              {"INSERT INTO OP_DTRXAW (EMPCODE,PERIOD,CYCLE,ALLW_DED_CODE,AMOUNT)",
                               "VALUES (:EMPCODE,:PERIOD,'E',:ALLW_DED_CODE,:AMOUNT)"});
  auto appendLine =
      Statement(connection_, "AdsTablePayslip",
                {"INSERT INTO PAYSLIP (USERID,EMP_NO,PERIOD,CYCLE,DESC1,AMT1,PRTLINE)",
                 "VALUES (:USERID,:EMP_NO,:PERIOD,'E',:DESC1,:AMT1,:PRTLINE)"});
  // POSITIVE is bound to gross, nett, bank amount and total allowance alike, and NEGATIVE to total
  // deduction; CYCLE is fixed to 'E' in every insert.
  auto appendHeader = Statement(
      connection_, "AdsTableHTRX",
      {"INSERT INTO OP_HTRX (EMPCODE,PERIOD,CYCLE,GROSS_WAGE,NETT_WAGE,BANKAMT,TOTAL_ALLOWANCE,",
       "TOTAL_DEDUCTION) VALUES (:EMPCODE,:PERIOD,'E',:POSITIVE,:POSITIVE,:POSITIVE,:POSITIVE,",
       ":NEGATIVE)"});
  auto appendYearToDate =
      Statement(connection_, "AdsTableHTRXYTD",
                {"INSERT INTO OYTDEMPL (EMPCODE,PERIOD,CYCLE) VALUES (:EMPCODE,:PERIOD,'E')"});
  adsqryEMP.Close();
  adsqryEMP.sql.Clear();
  // Picks each employee with claims to transfer in the period once, by grouping, in employee
  // order.
  adsqryEMP.sql.Add(
      "SELECT EMPLOYEE.EMP_NO FROM EMPLOYEE,MEDICAL WHERE PERIOD_TO_TRANSFER=:PERIOD AND "
      "EMPLOYEE.EMP_NO=medical.EMPCODE GROUP BY EMPLOYEE.EMP_NO ORDER BY EMPLOYEE.EMP_NO");
  data::EnableTablePassword(adsqryEMP);
  adsqryLV.Close();
  adsqryLV.sql.Clear();
  // One row per claim code with the employer amounts summed, for the employee bound at each pass.
  adsqryLV.sql.Add(
      "SELECT EMPCODE,MEDICAL_CODE,SUM(EMPLOYER_AMOUNT) AS AMOUNT FROM MEDICAL WHERE "
      "PERIOD_TO_TRANSFER=:PERIOD and EMPCODE=:EMPCODE GROUP BY EMPCODE,MEDICAL_CODE ORDER BY "
      "EMPCODE");
  data::EnableTablePassword(adsqryLV);
  AdsTableCode.Close();
  OpenWithTablePassword(AdsTableCode);
  // Claim codes are looked up under category "MED" in this order.
  UseOrder(AdsTableCode, "CATEGORY;CODE");

  // One unit: an error or a stop leaves the history and the lines as they were, and
  // a second transfer of the same period waits until this one is written.
  WriteUnit unit(connection_);
  // The history of the period is removed for every employee, and PAYSLIP for every period of the
  // user, before anything is written.
  for (db::Query* deletion : {deleteHeaders.get(), deleteItems.get(), deleteYearToDate.get()}) {
    deletion->ParamByName("PERIOD").SetText(period);
    deletion->ExecSQL();
  }
  deleteLines->ParamByName("USERID").SetText(Context.userId);
  deleteLines->ExecSQL();

  adsqryEMP.ParamByName("PERIOD").SetText(period);
  adsqryEMP.Open();
  ProgressGuard progress;
  // The step count is the number of employees with claims; ProgressStep returning false is the
  // user's stop and aborts through the throw.
  data::ProgressShow(static_cast<int>(adsqryEMP.RecordCount()), "Update Transaction in progresss!");
  for (adsqryEMP.First(); !adsqryEMP.Eof(); adsqryEMP.Next()) {
    if (!data::ProgressStep()) {
      throw report::ReportError("The medical claim transfer of period " + period +
                                " was stopped; the claim history was left as it was.");
    }
    const std::string empNo = adsqryEMP.FieldByName("EMP_NO").AsText();
    // Employees outside the user's selection still get their history rebuilt, just no PAYSLIP
    // lines.
    const bool printed = usersEmployees.contains(empNo);
    Money positive;
    Money negative;
    // Incremented before use, so claim lines print from 11. Three claims use 11 to 13, and blank
    // lines then fill 14 to 31.
    int lineNumber = 10;
    auto addLine = [&](const std::string& description, std::optional<Money> amount) {
      // Counted even when nothing is written, so the padding loop always reaches
      // kLastStatementLine and ends.
      ++lineNumber;
      if (!printed) return;
      appendLine->ParamByName("USERID").SetText(Context.userId);
      appendLine->ParamByName("EMP_NO").SetText(empNo);
      appendLine->ParamByName("PERIOD").SetText(period);
      appendLine->ParamByName("DESC1").SetText(description);
      if (amount) {
        appendLine->ParamByName("AMT1").SetMoney(*amount);
      } else {
        appendLine->ParamByName("AMT1").Clear();
      }
      appendLine->ParamByName("PRTLINE").SetText(std::to_string(lineNumber));
      appendLine->ExecSQL();
    };

    adsqryLV.Close();
    adsqryLV.ParamByName("PERIOD").SetText(period);
    adsqryLV.ParamByName("EMPCODE").SetText(empNo);
    for (adsqryLV.Open(); !adsqryLV.Eof(); adsqryLV.Next()) {
      const std::string code = adsqryLV.FieldByName("MEDICAL_CODE").AsText();
      // A claim code without a MED pay code aborts the whole transfer for all employees.
      if (!AdsTableCode.FindKey({"MED", code})) {
        throw report::ReportError("ERR 6001. Unable to locate PAYCODE : " + code + " Employee#" +
                                  empNo);
      }
      const Money amount = adsqryLV.FieldByName("AMOUNT").AsMoney();
      // A reversal (a negative sum) counts as a deduction and stays out of the nett.
      (amount > Money() ? positive : negative) += amount;
      appendItem->ParamByName("EMPCODE").SetText(empNo);
      appendItem->ParamByName("PERIOD").SetText(period);
      // The history item is stored under the pay code's MAPFIELD, not the claim code.
      appendItem->ParamByName("ALLW_DED_CODE")
          .SetText(AdsTableCode.FieldByName("MAPFIELD").AsText());
      appendItem->ParamByName("AMOUNT").SetMoney(amount);
      appendItem->ExecSQL();
      addLine(AdsTableCode.FieldByName("DESC").AsText(), amount);
    }
    // Closed before the blank lines are padded out, so the next employee's pass reopens it with
    // new parameters.
    adsqryLV.Close();
    while (lineNumber < kLastStatementLine) addLine("", std::nullopt);

    // Written after all claim lines, once the two buckets hold the employee's full totals.
    appendHeader->ParamByName("EMPCODE").SetText(empNo);
    appendHeader->ParamByName("PERIOD").SetText(period);
    appendHeader->ParamByName("POSITIVE").SetMoney(positive);
    appendHeader->ParamByName("NEGATIVE").SetMoney(negative);
    appendHeader->ExecSQL();
    appendYearToDate->ParamByName("EMPCODE").SetText(empNo);
    appendYearToDate->ParamByName("PERIOD").SetText(period);
    appendYearToDate->ExecSQL();
  }
  adsqryEMP.Close();
  // Committed only after every employee has been written, so the unit covers the deletions and all
  // inserts together.
  unit.Commit();
}

}  // namespace payslip::slip
