/*
 * Provides a gtest fixture that builds a payroll database, a call context and a scripted UI so
 * that tests can create a payslip form and drive its handlers. The constructor makes a host folder
 * with IMAGE and TEMPLATE subfolders and fills the context for user ADMIN, period 202406 and cycle
 * E. Tests add rows through SetCustom, SetProgram and AddEmployee, change context_ or options_,
 * and then call MakeForm. OpenLines replaces the form's line query with one over ADMIN's payslip,
 * employee and service rows. Messages returns what the scripted UI collected.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/call_context.h"
#include "payroll/table_password.h"
#include "platform/db/query.h"
#include "platform/ui/scripted_ui.h"
#include "report/form_payslip.h"
#include "support/payroll_database.h"

namespace payslip::slip::testing {

// A payroll database on free tables, a call context of user ADMIN for June 2024
// whose host folder is a fresh folder, and a scripted person to read messages.
class PayslipFormTest : public ::testing::Test {
 protected:
  PayslipFormTest() {
    // host_ ends with a slash so that subpaths such as IMAGE/ACME.JPG can be joined by plain
    // concatenation, as the logo and watermark paths below are.
    host_ = (db_.Dir().Path() / "host").string() + "/";
    // Both subfolders are made up front because WriteFile opens files through std::ofstream, which
    // does not create missing folders.
    std::filesystem::create_directories(host_ + "IMAGE");
    std::filesystem::create_directories(host_ + "TEMPLATE");
    context_.userId = "ADMIN";
    // The period is written as YYYYMM, matching the PERIOD value "202406" of the PAYSLIP rows the
    // tests insert.
    context_.period = "202406";
    context_.payrollYear = "2024";
    context_.cycleCode = "E";
    context_.companyId = "ACME";
    // companyId, payrollKind and companyCode are all ACME here; the multi-company header test
    // changes companyId and companyCode to other values.
    context_.payrollKind = "ACME";
    context_.companyCode = "ACME";
    context_.companyName = "ACME PTE LTD";
    context_.hostFolder = host_;
    context_.logoPath = host_ + "IMAGE/ACME.JPG";
    context_.watermarkPath = host_ + "IMAGE/ACME_WATERMARK.PNG";
  }

  // A CUSTOM row of (MODULE, PARAMETER) = value.
  void SetCustom(const std::string& module, const std::string& parameter,
                 const std::string& value) {
    // SetProgram writes to the same CUSTOM table, keying the row by PROGRAM instead of MODULE.
    db_.Insert("CUSTOM",
               {{"MODULE", module}, {"PARAMETER", parameter}, {"PARAMETER_VALUE", value}});
  }
  // A CUSTOM row scanned by PROGRAM.
  void SetProgram(const std::string& program, const std::string& parameter,
                  const std::string& value) {
    db_.Insert("CUSTOM",
               {{"PROGRAM", program}, {"PARAMETER", parameter}, {"PARAMETER_VALUE", value}});
  }

  // parts defaults to an empty PayslipHostParts; tests attach pieces such as companySetup
  // afterwards through the form's HostParts.
  std::unique_ptr<TFormPayslip> MakeForm(PayslipHostParts parts = {}) {
    return std::make_unique<TFormPayslip>(db_.Connection(), context_, options_, parts);
  }

  // An employee with a service record of user ADMIN.
  void AddEmployee(std::initializer_list<std::pair<std::string, std::string>> employee,
                   std::initializer_list<std::pair<std::string, std::string>> service = {}) {
    db_.Insert("EMPLOYEE", employee);
    // If the list has no EMP_NO pair, empNo stays empty and the EMPSERV row is written with an
    // empty employee number.
    std::string empNo;
    for (const auto& [field, value] : employee) {
      if (field == "EMP_NO") empNo = value;
    }
    // Every employee gets a service row of user ADMIN, the user that OpenLines joins on; the
    // service fields are then applied by a separate UPDATE of that row.
    db_.Insert("EMPSERV", {{"EMP_NO", empNo}, {"USERID", "ADMIN"}});
    if (service.size() > 0) {
      db::Query update(db_.Connection(), "UpdateService");
      std::string sets;
      for (const auto& [field, value] : service) {
        // For two pairs this builds DEPARTMENT='FIN',CATEGORY='STAFF', with a comma only between
        // pairs; values go into the SQL text, while EMP_NO is bound as a parameter.
        sets += (sets.empty() ? "" : ",") + field + "='" + value + "'";
      }
      update.sql.Add("UPDATE EMPSERV SET " + sets + " WHERE EMP_NO=:EMP_NO");
      update.ParamByName("EMP_NO").SetText(empNo);
      update.EnableEncryption(std::string(payroll::kTablePassword));
      update.ExecSQL();
    }
  }

  // Opens the form's line query over the user's payslip lines, as the runs build it.
  static void OpenLines(TFormPayslip& form) {
    // The query being rebuilt is the form's own AdsQueryEmp, so the form's handlers read the rows
    // opened here.
    db::Query& q = form.AdsQueryEmp;
    // Closing and clearing first makes the new SQL replace any SQL already in the query rather
    // than append to it.
    q.Close();
    q.sql.Clear();
    // PERIODEMPCODE joins the period and the employee number into one key, and the AS aliases give
    // the service columns the *_CODE names the form's fields bind to.
    q.sql.Add(
        "SELECT PAYSLIP.*, PAY_GROUP, EMPSERV.COST_CENTRE AS COST_CENTRE_CODE, "
        "EMPSERV.DEPARTMENT AS DEPARTMENT_CODE, FCURR_CODE, SURNAME, E_PASS, INCOME_TAX_AC_NO, "
        "LOCAL_CURR_CODE, IS_SEMI_MTH, NEW_IC, BANK_ID, BANK_BRANCH_CODE, BANK_AC_NO, "
        "LEAVE_SCHEME, HIRED_DATE, FUND_LEVY, BENEFIT_SCHEME, PAY_TYPE, DIVISION_CODE, "
        "EMPSERV.occupation AS OCCUPATION_CODE, MESSAGE1, MESSAGE2, EMP_NAME, ADDR1, ADDR2, "
        "ADDR3, POSTAL_CODE, SUPERVISOR_CODE, EMPSERV.CATEGORY AS CATEGORY_CODE, "
        "TERMINATION_DATE, EMPSERV.COMPANY AS COMPANY_CODE, EMPSERV.SECTION AS SECTION_CODE, "
        "BRANCH_CODE ,PERIOD+PAYSLIP.EMP_NO AS PERIODEMPCODE");
    q.sql.Add("FROM PAYSLIP, EMPLOYEE, EMPSERV");
    q.sql.Add("WHERE EMPLOYEE.EMP_NO=PAYSLIP.EMP_NO AND PAYSLIP.USERID=:USERID");
    q.sql.Add("AND EMPSERV.EMP_NO=EMPLOYEE.EMP_NO AND EMPSERV.USERID=:USERID");
    q.sql.Add("ORDER BY EMPLOYEE.\"EMP_NO\",PERIOD,PRTLINE");
    q.EnableEncryption(std::string(payroll::kTablePassword));
    // The one USERID parameter fills both USERID conditions of the WHERE clause.
    q.ParamByName("USERID").SetText("ADMIN");
    q.Open();
  }

  // A file of `bytes` in the host folder.
  void WriteFile(const std::string& relative, const std::string& bytes) {
    // Binary mode writes the bytes unchanged, and an existing file of that name is truncated.
    std::ofstream out(host_ + relative, std::ios::binary);
    out << bytes;
  }

  std::vector<std::string> Messages() const { return ui_.Texts(ui::ScriptedUi::Kind::kMessage); }

  payslip::testing::PayrollDatabase db_;
  std::string host_;
  host::CallContext context_;
  PayslipPrintOptions options_;
  ui::ScriptedUi ui_;
  // scopedUi_ is built from ui_, so ui_ must stay declared above it; members are initialised in
  // declaration order.
  ui::ScopedUi scopedUi_{ui_};
};

}  // namespace payslip::slip::testing
