/*
 * Drives the payslip dialog on a generated demo company of 40 employees. Its controls are checked
 * against values queried straight from the same database. The tests cover the defaults it shows
 * and the From/To range for each sort choice. They also cover how the user and query in force
 * narrow that range, what survives a second showing, and that Preview fills PAYSLIP only for the
 * chosen range. Range and PaidThisYear build the expected ends as MIN and MAX over the employees
 * the dialog should offer.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/custom_parameters.h"
#include "demo/demo_database.h"
#include "payslip_dialog_fixture.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "run/rpt_param_payslip.h"

namespace payslip::run {
namespace {

// A demo company of 40 employees paid up to June 2024.
class PayslipDialogDemoTest : public ::testing::Test {
 protected:
  // The demo is built anew for every test, so no test sees another's changes.
  void SetUp() override {
    demo::DemoOptions options;
    options.path = dir_.File("data");
    options.employees = 40;
    options.period = demo::Period{2024, 6};
    demo::CreateDemoDatabase(options);
    connection_.connectPath = options.path;
    connection_.Open();
  }

  // First and last value of `column` over `from`, in its order.
  std::pair<std::string, std::string> Range(const std::string& column, const std::string& from) {
    db::Query query(connection_, "Range");
    // The SQL is concatenated from the arguments, so `from` may carry a table list and a WHERE
    // clause; MIN and MAX give the two ends in the column's order.
    query.sql.Add("SELECT MIN(" + column + ") AS FIRST_VALUE, MAX(" + column +
                  ") AS LAST_VALUE FROM " + from);
    query.EnableEncryption(std::string(payroll::kTablePassword));
    query.Open();
    return {query.FieldByName("FIRST_VALUE").AsText(), query.FieldByName("LAST_VALUE").AsText()};
  }

  // Employees of `user` still paid in 2024 (the demo's pay groups start on 1 January).
  std::string PaidThisYear(const std::string& user, const std::string& condition = {}) {
    // Employees with no last payment date or one on or after 1 January 2024; `condition` is
    // appended verbatim, so it must start with " and".
    return "EMPLOYEE, EMPSERV WHERE EMPLOYEE.EMP_NO = EMPSERV.EMP_NO AND EMPSERV.USERID = '" +
           user +
           "' AND (EMPLOYEE.LAST_PAYMENT_DATE IS NULL OR "
           "EMPLOYEE.LAST_PAYMENT_DATE >= '2024-01-01')" +
           condition;
  }

  payslip::testing::TempDir dir_;
  db::Connection connection_;
};

TEST_F(PayslipDialogDemoTest, OptionsShowTheCompanysSettings) {
  // The demo must have a PDF folder setting, since the location field is expected to show it.
  const std::string pdfFolder = data::PdfFolder(connection_);
  ASSERT_FALSE(pdfFolder.empty());
  DialogDriver driver(connection_);
  driver.Show([&](TRptParamPaySlip& dialog) {
    EXPECT_EQ(dialog.DBRadioGroupSort.ItemIndex(), 0);
    EXPECT_TRUE(dialog.CheckBoxNETT.Checked());
    EXPECT_FALSE(dialog.wwCheckBoxZeroAmt.Checked());
    EXPECT_TRUE(dialog.chkSHOWOT.Checked());
    EXPECT_TRUE(dialog.wwCheckBoxAnnu.Checked());
    EXPECT_EQ(dialog.DBRadioGroupMsg.ItemIndex(), 1);
    EXPECT_EQ(dialog.wwDBComboBoxMVC.Text(), "None");
    EXPECT_EQ(dialog.CPFContributionChk.Text(), "Print Both EE.CPF/ ER.CPF");
    EXPECT_EQ(dialog.DBEdit1.Text(), "BASIC PAY");
    EXPECT_EQ(dialog.wwDbEdtLocation.Text(), pdfFolder);
  });
}

TEST_F(PayslipDialogDemoTest, EmployeeOrderOffersTheUsersEmployeesOfTheYear) {
  // The dialog must open with ADMIN's first and last employee numbers of the year as its range.
  const auto [first, last] = Range("EMPLOYEE.EMP_NO", PaidThisYear("ADMIN"));
  ASSERT_FALSE(first.empty());
  DialogDriver driver(connection_);
  driver.Show([&](TRptParamPaySlip& dialog) {
    EXPECT_EQ(dialog.LabelFrom.caption, "From Employee");
    EXPECT_EQ(dialog.LabelTo.caption, "To Employee");
    EXPECT_EQ(dialog.wwDBLookupComboDlg1.Value(), first);
    EXPECT_EQ(dialog.wwDBLookupComboDlg2.Value(), last);
    // Employee lookups are 100 wide with four columns, EMP_NAME second at width 40.
    EXPECT_EQ(dialog.wwDBLookupComboDlg1.bounds.width, 100);
    EXPECT_EQ(dialog.wwDBLookupComboDlg1.lookupField, "EMP_NO");
    ASSERT_EQ(dialog.wwDBLookupComboDlg1.selected.size(), 4u);
    EXPECT_EQ(dialog.wwDBLookupComboDlg1.selected[1].fieldName, "EMP_NAME");
    EXPECT_EQ(dialog.wwDBLookupComboDlg1.selected[1].width, 40);
  });
}

TEST_F(PayslipDialogDemoTest, SortChoiceSwitchesTheRangeBetweenEmployeesAndCodes) {
  const auto [firstName, lastName] = Range("EMPLOYEE.EMP_NAME", PaidThisYear("ADMIN"));
  // Department and company ranges come from CODE rows of category DEP and COM.
  const auto [firstDept, lastDept] = Range("CODE", "CODE WHERE CATEGORY = 'DEP'");
  const auto [firstCompany, lastCompany] = Range("CODE", "CODE WHERE CATEGORY = 'COM'");
  DialogDriver driver(connection_);
  driver.Show([&](TRptParamPaySlip& dialog) {
    // Sort choices can be set by item text or by index; "Name" widens the lookup to 142 and looks
    // up EMP_NAME.
    dialog.SetControl("DBRadioGroupSort", "Name");
    EXPECT_EQ(dialog.wwDBLookupComboDlg1.bounds.width, 142);
    EXPECT_EQ(dialog.wwDBLookupComboDlg1.lookupField, "EMP_NAME");
    EXPECT_EQ(dialog.wwDBLookupComboDlg1.Value(), firstName);
    EXPECT_EQ(dialog.wwDBLookupComboDlg2.Value(), lastName);

    // Index 2 ranges over department codes: the labels, lookup field and two lookup columns all
    // change with it.
    dialog.SetControl("DBRadioGroupSort", "2");
    EXPECT_EQ(dialog.wwDBLookupComboDlg1.bounds.width, 100);
    EXPECT_EQ(dialog.LabelFrom.caption, "From Code");
    EXPECT_EQ(dialog.LabelTo.caption, "To Code");
    EXPECT_EQ(dialog.wwDBLookupComboDlg1.lookupField, "CODE");
    ASSERT_EQ(dialog.wwDBLookupComboDlg1.selected.size(), 2u);
    EXPECT_EQ(dialog.wwDBLookupComboDlg1.selected[1].title, "DESCRIPTION");
    EXPECT_EQ(dialog.wwDBLookupComboDlg1.Value(), firstDept);
    EXPECT_EQ(dialog.wwDBLookupComboDlg2.Value(), lastDept);

    // Company+Name ranges over company codes instead.
    dialog.SetControl("DBRadioGroupSort", "Company+Name");
    EXPECT_EQ(dialog.wwDBLookupComboDlg1.Value(), firstCompany);
    EXPECT_EQ(dialog.wwDBLookupComboDlg2.Value(), lastCompany);

    // Supervisor goes back to employee labels.
    dialog.SetControl("DBRadioGroupSort", "Supervisor");
    EXPECT_EQ(dialog.LabelFrom.caption, "From Employee");
  });
}

TEST_F(PayslipDialogDemoTest, EmployeeRangeFollowsTheQueryInForceAndTheUser) {
  // CLERK's employees narrowed by the same department clause that the context carries below.
  const auto [first, last] =
      Range("EMPLOYEE.EMP_NO", PaidThisYear("CLERK", " and (EMPLOYEE.DEPARTMENT_CODE = 'FIN')"));
  DialogDriver driver(connection_);
  driver.Context().userId = "CLERK";
  // The dialog's range must follow both the user and this clause, so only CLERK's FIN employees
  // count.
  driver.Context().queryClause = " and (EMPLOYEE.DEPARTMENT_CODE = 'FIN')";
  driver.Show([&](TRptParamPaySlip& dialog) {
    EXPECT_EQ(dialog.wwDBLookupComboDlg1.Value(), first);
    EXPECT_EQ(dialog.wwDBLookupComboDlg2.Value(), last);
  });
}

TEST_F(PayslipDialogDemoTest, SetOptionsActAsAPersonWould) {
  const auto [first, last] = Range("EMPLOYEE.EMP_NO", PaidThisYear("ADMIN"));
  DialogDriver driver(connection_);
  driver.Show([&](TRptParamPaySlip& dialog) {
    dialog.SetControl("RadioGroup1", "4");
    dialog.SetControl("CheckBoxNETT", "F");
    dialog.SetControl("BonusBox", "T");
    dialog.SetControl("wwDBLookupComboDlg1", last);
    dialog.SetControl("wwDBLookupComboDlg2", last);
    dialog.SetControl("wwDBDateTimePicker1", "2024-06-28");
    // Item 4 of RadioGroup1 selects cycles M and E.
    EXPECT_EQ(dialog.SelectedCycle, "M,E");
    EXPECT_TRUE(dialog.BonusBox.Checked());
    EXPECT_EQ(dialog.wwDBLookupComboDlg1.Value(), last);
    // Choosing an employee in the lookup also moves the data module's Query1 to that employee.
    EXPECT_EQ(dialog.DataModuleEmp->Query1.FieldByName("EMP_NO").AsText(), last);
    EXPECT_EQ(dialog.wwDBDateTimePicker1.ValueText(), "2024-06-28");
  });
  // A second showing on the same driver creates a new dialog.
  driver.Show([&](TRptParamPaySlip& dialog) {
    // The cycle and the range are not kept; the options are.
    EXPECT_EQ(dialog.SelectedCycle, "E");
    EXPECT_FALSE(dialog.BonusBox.Checked());
    // The range falls back to the first employee, while the unticked CheckBoxNETT carries over.
    EXPECT_EQ(dialog.wwDBLookupComboDlg1.Value(), first);
    EXPECT_FALSE(dialog.CheckBoxNETT.Checked());
  });
}

}  // namespace
}  // namespace payslip::run

namespace payslip::run {
namespace {

// Lines of `user` in PAYSLIP: how many, and for how many employees.
std::pair<int, int> LinesOf(db::Connection& connection, const std::string& user) {
  db::Query query(connection, "Lines");
  // COUNT(*) counts the lines and COUNT(DISTINCT EMP_NO) the employees they belong to; the user is
  // bound as :U.
  query.sql.Add("SELECT COUNT(*) AS N, COUNT(DISTINCT EMP_NO) AS E FROM PAYSLIP WHERE USERID=:U");
  query.ParamByName("U").SetText(user);
  query.EnableEncryption(std::string(payroll::kTablePassword));
  query.Open();
  return {static_cast<int>(query.FieldByName("N").AsInteger()),
          static_cast<int>(query.FieldByName("E").AsInteger())};
}

TEST_F(PayslipDialogDemoTest, PreviewBuildsTheLinesOfTheChosenRange) {
  const std::string first = Range("EMPLOYEE.EMP_NO", PaidThisYear("ADMIN")).first;
  DialogDriver driver(connection_);
  driver.Show([&](TRptParamPaySlip& dialog) {
    // One employee: the range From and To name the first.
    dialog.SetControl("wwDBDateTimePicker1", "2024-06-28");
    // Setting To equal to From narrows the range to one employee.
    dialog.SetControl("wwDBLookupComboDlg2", dialog.wwDBLookupComboDlg1.Value());
    ui::RunEvent([&] { dialog.ClickControl("s"); });
  });
  const auto [lines, employees] = LinesOf(connection_, "ADMIN");
  EXPECT_EQ(employees, 1);
  EXPECT_GE(lines, 17);  // every payslip has at least 17 lines
  // Only the context user's lines are written, so CLERK has none.
  EXPECT_EQ(LinesOf(connection_, "CLERK").first, 0);

  db::Query owner(connection_, "Owner");
  owner.sql.Add("SELECT DISTINCT EMP_NO FROM PAYSLIP WHERE USERID='ADMIN'");
  owner.EnableEncryption(std::string(payroll::kTablePassword));
  owner.Open();
  // The one employee with lines is the first of the range.
  EXPECT_EQ(owner.FieldByName("EMP_NO").AsText(), first);
}

}  // namespace
}  // namespace payslip::run
