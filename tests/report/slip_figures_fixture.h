#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "data/table_access.h"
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

  testing::PayrollDatabase database;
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
    db::Query& lines = form->AdsQueryEmp;
    lines.Close();
    lines.sql.Clear();
    lines.sql.Add(
        "SELECT PAYSLIP.*, PAY_GROUP, EMPSERV.COST_CENTRE AS COST_CENTRE_CODE, "
        "EMPSERV.DEPARTMENT AS DEPARTMENT_CODE, FCURR_CODE, SURNAME, E_PASS, INCOME_TAX_AC_NO, "
        "LOCAL_CURR_CODE, IS_SEMI_MTH, NEW_IC, BANK_ID, BANK_BRANCH_CODE, BANK_AC_NO, "
        "LEAVE_SCHEME, HIRED_DATE, FUND_LEVY, BENEFIT_SCHEME, PAY_TYPE, DIVISION_CODE, "
        "EMPSERV.occupation AS OCCUPATION_CODE, MESSAGE1, MESSAGE2, EMP_NAME, ADDR1, ADDR2, "
        "ADDR3, POSTAL_CODE, SUPERVISOR_CODE, EMPSERV.CATEGORY AS CATEGORY_CODE, "
        "TERMINATION_DATE, EMPSERV.COMPANY AS COMPANY_CODE, EMPSERV.SECTION AS SECTION_CODE, "
        "BRANCH_CODE ,PERIOD+PAYSLIP.EMP_NO AS PERIODEMPCODE");
    lines.sql.Add("FROM PAYSLIP, EMPLOYEE, EMPSERV");
    lines.sql.Add("WHERE EMPLOYEE.EMP_NO=PAYSLIP.EMP_NO AND PAYSLIP.USERID=:USERID");
    lines.sql.Add("AND EMPSERV.EMP_NO=EMPLOYEE.EMP_NO AND EMPSERV.USERID=:USERID");
    lines.sql.Add("ORDER BY EMPLOYEE.\"EMP_NO\",PERIOD,PRTLINE");
    lines.ParamByName("USERID").SetText(context.userId);
    data::EnableTablePassword(lines);
    lines.Open();

    db::Query& sums = form->AdsQueryHTRX;
    sums.Close();
    sums.sql.Clear();
    sums.sql.Add(
        "SELECT PERIOD,EMPCODE,sum(payday) as PAYDAY,SUM(NETT_WAGE) AS NETT_WAGE,SUM(GROSS_WAGE) "
        "AS GROSS_WAGE,SUM(CPF_WAGE) AS CPF_WAGE,sum(anlv_bal) as MSO");
    sums.sql.Add(
        ",SUM(TOTAL_CPF) AS TOTAL_CPF,SUM(SDF) AS SDF,SUM(CPFEMPEE) AS CPFEMPEE,SUM(FWL) AS "
        "FWL,SUM(CPFEMPER) AS CPFEMPER");
    sums.sql.Add("FROM P_HTRX");
    sums.sql.Add(fromPeriod.empty() ? "WHERE   PERIOD=:PERIOD  and"
                                    : "WHERE  PERIOD>=:PERIOD  and");
    sums.sql.Add(options.MidAndEndMonth()
                     ? "( ( P_HTRX.\"CYCLE\" = 'E' ) or ( P_HTRX.\"CYCLE\" = 'M' )"
                     : "(( P_HTRX.\"CYCLE\" = '" + options.selectedCycle + "' )");
    sums.sql.Add(")");
    sums.sql.Add("group by PERIOD,EMPCODE");
    sums.sql.Add("order by EMPCODE,PERIOD");
    sums.ParamByName("PERIOD").SetText(fromPeriod.empty() ? context.period : fromPeriod);
    data::EnableTablePassword(sums);
    sums.Open();

    db::Query& ytd = form->AdsQueryHTRXYTD;
    ytd.Close();
    ytd.sql.Clear();
    ytd.sql.Add(
        "SELECT EMPCODE,SUM(NETT_WAGE) AS NETT_WAGE,SUM(GROSS_WAGE) AS GROSS_WAGE,SUM(CPF_WAGE) "
        "AS CPF_WAGE,SUM(TOTAL_CPF) AS TOTAL_CPF,SUM(SDF) AS SDF,SUM(CPFEMPEE) AS "
        "CPFEMPEE,SUM(FWL) AS FWL,SUM(CPFEMPER) AS CPFEMPER");
    ytd.sql.Add("FROM P_HTRX WHERE PERIOD>=:PERIOD1 AND PERIOD<=:PERIOD2");
    ytd.sql.Add("GROUP BY EMPCODE ORDER BY EMPCODE");
    ytd.ParamByName("PERIOD1").SetText(context.period.substr(0, 4) + "01");
    ytd.ParamByName("PERIOD2").SetText(context.period);
    data::EnableTablePassword(ytd);
    ytd.Open();
    return *form;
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
  std::string Print() {
    std::ostringstream dump;
    report::TextDumpDevice device(dump);
    form->ppReport1.PrintToDevice(device);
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
