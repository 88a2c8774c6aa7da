#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "data/table_access.h"
#include "form_fixture.h"
#include "host/call_context.h"
#include "payroll/table_password.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/report/text_dump_device.h"
#include "platform/ui/scripted_ui.h"
#include "report/form_payslip.h"
#include "support/payroll_database.h"

namespace payslip::slip {

using Fields = std::vector<std::pair<std::string, std::string>>;

// The date year-month-day.
inline Date D(int y, unsigned m, unsigned d) {
  return Date(std::chrono::year(y), std::chrono::month(m), std::chrono::day(d));
}

// A payroll database on free tables, a scripted UI and a payslip report form over
// it, with the run's queries opened as the preview run opens them: the payslip
// lines (joined with the employee), the current sums of the period's headers from
// the period on and the year-to-date sums. Tests add rows, open the form, move to
// an employee's payslip and ask handlers for their texts.
class SlipFigures {
 public:
  SlipFigures() {
    context.userId = "ADMIN";
    context.period = "202406";
    context.payrollYear = "2024";
    context.cycleCode = "E";
    context.companyId = "ACME01";
    context.payrollKind = "ACME01";
    context.companyCode = "ACME";
    context.companyName = "ACME PTE LTD";
  }

  payslip::testing::PayrollDatabase database;
  ui::ScriptedUi ui;
  ui::ScopedUi scopedUi{ui};
  host::CallContext context;
  PayslipPrintOptions options;
  std::unique_ptr<TFormPayslip> form;

  // Appends a row to `table`, setting columns from text.
  void Row(const std::string& table, const Fields& fields) {
    db::Table data(database.Connection(), "Row");
    data.tableName = table;
    data.EnableEncryption(std::string(payroll::kTablePassword));
    data.Open();
    data.Append();
    for (const auto& [field, value] : fields) data.FieldByName(field).SetText(value);
    data.Post();
  }

  // An employee of pay group "PG1"; `extra` overrides or adds columns.
  void Employee(const std::string& empNo, Fields extra = {}) {
    Fields fields = {{"EMP_NO", empNo},           {"EMP_NAME", "Staff " + empNo},
                     {"PAY_GROUP", "PG1"},        {"PAY_TYPE", "S"},
                     {"IS_SEMI_MTH", "F"},        {"FUND_LEVY", "CPF"},
                     {"HIRED_DATE", "2015-03-02"}};
    Merge(fields, extra);
    Row("EMPLOYEE", fields);
    Row("EMPSERV", {{"EMP_NO", empNo}, {"USERID", context.userId}});
  }

  // A payroll header row (P_HTRX) of a period and cycle.
  void Header(const std::string& empNo, const std::string& period, const std::string& cycle,
              Fields amounts) {
    Fields fields = {{"EMPCODE", empNo}, {"PERIOD", period}, {"CYCLE", cycle}};
    Merge(fields, amounts);
    Row("P_HTRX", fields);
  }

  // A payslip line of the user.
  void Line(const std::string& empNo, const std::string& period, const std::string& prtline,
            Fields extra = {}) {
    Fields fields = {{"USERID", context.userId},
                     {"EMP_NO", empNo},
                     {"PERIOD", period},
                     {"CYCLE", "E"},
                     {"PRTLINE", prtline}};
    Merge(fields, extra);
    Row("PAYSLIP", fields);
  }

  // An allowance or deduction entry (P_DTRXAW).
  void Entry(const std::string& empNo, const std::string& period, const std::string& code,
             const std::string& amount) {
    Row("P_DTRXAW", {{"EMPCODE", empNo},
                     {"PERIOD", period},
                     {"CYCLE", "E"},
                     {"ALLW_DED_CODE", code},
                     {"AMOUNT", amount}});
  }

  void Custom(const std::string& program, const std::string& module, const std::string& parameter,
              const std::string& value) {
    Row("CUSTOM", {{"PROGRAM", program},
                   {"MODULE", module},
                   {"PARAMETER", parameter},
                   {"PARAMETER_VALUE", value}});
  }

  // Creates the form and opens the run's queries. `fromPeriod` is the first period
  // the current sums read (the "From Period" of a multiple-period run).
  TFormPayslip& Open(const std::string& fromPeriod = {}) {
    form = std::make_unique<TFormPayslip>(database.Connection(), context, options);
    OpenRunQueries(*form, fromPeriod);
    return *form;
  }

  // Opens the form's line query (user ADMIN), its current sums of the form's period
  // and cycle choice (from `fromPeriod` on when given) and its year-to-date sums.
  static void OpenRunQueries(TFormPayslip& form, const std::string& fromPeriod = {}) {
    const std::string& period = form.Context.period;
    LineQuery::OpenLines(form);
    Reopen(
        form.AdsQueryHTRX,
        {"SELECT PERIOD,EMPCODE,sum(payday) as PAYDAY,sum(anlv_bal) as MSO" + kSums, "FROM P_HTRX",
         fromPeriod.empty() ? "WHERE   PERIOD=:PERIOD  and" : "WHERE  PERIOD>=:PERIOD  and",
         form.Options.MidAndEndMonth()
             ? "( ( P_HTRX.\"CYCLE\" = 'E' ) or ( P_HTRX.\"CYCLE\" = 'M' )"
             : "(( P_HTRX.\"CYCLE\" = '" + form.Options.selectedCycle + "' )",
         ")", "group by PERIOD,EMPCODE", "order by EMPCODE,PERIOD"},
        {{"PERIOD", fromPeriod.empty() ? period : fromPeriod}});
    Reopen(form.AdsQueryHTRXYTD,
           {"SELECT EMPCODE" + kSums, "FROM P_HTRX WHERE PERIOD>=:PERIOD1 AND PERIOD<=:PERIOD2",
            "GROUP BY EMPCODE ORDER BY EMPCODE"},
           {{"PERIOD1", period.substr(0, 4) + "01"}, {"PERIOD2", period}});
  }

  // Moves the payslip lines to the first line of the employee's payslip of `period`.
  void At(const std::string& empNo, const std::string& period = {}) {
    const bool found = form->AdsQueryEmp.Locate(
        {{"EMP_NO", empNo}, {"PERIOD", period.empty() ? context.period : period}});
    ASSERT_TRUE(found) << empNo << " " << period;
  }

  // The text a GetText handler gives, starting from `text`.
  template <class Handler>
  std::string Text(Handler handler, std::string text = "?") {
    (form.get()->*handler)(text);
    return text;
  }

  // Prints the report and answers its text dump.
  std::string Print() { return PrintReport(*form); }
  static std::string PrintReport(TFormPayslip& form) {
    std::ostringstream dump;
    report::TextDumpDevice device(dump);
    form.ppReport1.PrintToDevice(device);
    return dump.str();
  }

  // The texts the dump printed for `component`, in order.
  static std::vector<std::string> Printed(const std::string& dump, const std::string& component) {
    std::vector<std::string> texts;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
      std::vector<std::string> cells(1);
      for (char c : line) {
        if (c == '\t') {
          cells.emplace_back();
        } else {
          cells.back() += c;
        }
      }
      if (cells.size() >= 6 && cells[2] == component) texts.push_back(cells[5]);
    }
    return texts;
  }

  std::vector<std::string> Messages() const { return ui.Texts(ui::ScriptedUi::Kind::kMessage); }

 private:
  // The line query of the report form's tests.
  struct LineQuery : slip::testing::PayslipFormTest {
    using PayslipFormTest::OpenLines;
  };

  inline static const std::string kSums =
      ",SUM(NETT_WAGE) AS NETT_WAGE,SUM(GROSS_WAGE) AS GROSS_WAGE,SUM(CPF_WAGE) AS CPF_WAGE"
      ",SUM(TOTAL_CPF) AS TOTAL_CPF,SUM(SDF) AS SDF,SUM(CPFEMPEE) AS CPFEMPEE,SUM(FWL) AS FWL"
      ",SUM(CPFEMPER) AS CPFEMPER";

  static void Reopen(db::Query& query, const std::vector<std::string>& lines,
                     const Fields& params) {
    query.Close();
    query.sql.Clear();
    for (const std::string& line : lines) query.sql.Add(line);
    for (const auto& [name, value] : params) query.ParamByName(name).SetText(value);
    data::EnableTablePassword(query);
    query.Open();
  }

  static void Merge(Fields& fields, const Fields& extra) {
    for (const auto& [name, value] : extra) {
      bool replaced = false;
      for (auto& field : fields) {
        if (field.first == name) {
          field.second = value;
          replaced = true;
        }
      }
      if (!replaced) fields.emplace_back(name, value);
    }
  }
};

}  // namespace payslip::slip
