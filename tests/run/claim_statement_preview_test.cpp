// The Preview of a PENDRAKO company: the claim statement replaces the payslip lines,
// the figures come from the history table, and the checksum compares the lines with
// what the statement prints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/progress_window.h"
#include "demo/demo_database.h"
#include "dumped_previews.h"
#include "payroll/table_password.h"
#include "payslip_dialog_fixture.h"
#include "platform/db/query.h"
#include "report/slip_figures_fixture.h"
#include "support/temp_dir.h"

namespace payslip::run {
namespace {

// Builds a six-employee demo database in a temporary folder and takes the first two employee
// numbers in order. It then adds two medical codes and three claims for period 202406, cycle E,
// marked for transfer to payroll. Preview then drives the payslip dialog against this database.
class ClaimStatementPreview : public ::testing::Test {
 protected:
  ClaimStatementPreview() {
    demo::DemoOptions demo;
    demo.path = dir_.File("demo");
    demo.employees = 6;
    demo::CreateDemoDatabase(demo);
    connection_.connectPath = demo.path;
    connection_.Open();
    db::Query employees(connection_, "employees");
    employees.sql.Add("SELECT EMP_NO FROM EMPLOYEE ORDER BY EMP_NO");
    employees.EnableEncryption(std::string(payroll::kTablePassword));
    // The loop stops after two rows. The constructor then indexes employees_[0] and employees_[1],
    // so the demo must produce at least two employees.
    for (employees.Open(); !employees.Eof() && employees_.size() < 2; employees.Next()) {
      employees_.push_back(employees.FieldByName("EMP_NO").AsText());
    }
    // MAPFIELD ties each medical code to a column, and DESC is the text the statement prints for
    // its claims.
    Exec(
        "INSERT INTO CODE (CATEGORY,CODE,\"DESC\",MAPFIELD) VALUES ('MED','GP','GP "
        "VISIT','MEDGP')");
    Exec(
        "INSERT INTO CODE (CATEGORY,CODE,\"DESC\",MAPFIELD) VALUES "
        "('MED','DENT','DENTAL','MEDDN')");
    Claim(employees_[0], "GP", "45.50");
    Claim(employees_[0], "DENT", "120");
    Claim(employees_[1], "GP", "30");
  }

  void Exec(const std::string& sql) {
    db::Query query(connection_, "exec");
    query.sql.Add(sql);
    query.EnableEncryption(std::string(payroll::kTablePassword));
    query.ExecSQL();
  }
  // The amount is placed in the SQL unquoted, so it must be a numeric literal; the other values
  // are quoted.
  void Claim(const std::string& empNo, const std::string& code, const std::string& amount) {
    Exec(
        "INSERT INTO MEDICAL (EMPCODE,PERIOD_TO_TRANSFER,CYCLE,MEDICAL_CODE,EMPLOYER_AMOUNT,"
        "TRANSFER_TO_PAYROLL) VALUES ('" +
        empNo + "','202406','E','" + code + "'," + amount + ",1)");
  }

  // Runs the dialog under the client profile that gives the claim statement. The error texts the
  // scripted UI recorded are kept, so a failing test can show the first one.
  void Preview() {
    host::CallContext context = DialogContext();
    context.clientProfile3 = "PENDRAKO";
    DialogDriver driver(connection_, context);
    driver.Show([&](TRptParamPaySlip& dialog) {
      dialog.SetControl("RadioGroup1", "4");
      dialog.SetControl("DBRadioGroupSort", "0");
      dialog.SetControl("wwDBDateTimePicker1", "2024-06-28");
      ui::RunEvent([&] { dialog.ClickControl("s"); });
    });
    errors_ = driver.Ui().Texts(ui::ScriptedUi::Kind::kError);
  }

  std::vector<std::string> Printed(const std::string& component) {
    return slip::SlipFigures::Printed(previews_.dumps["ppReport1"].str(), component);
  }

  // Members are destroyed in reverse order, so connection_ goes before dir_.
  payslip::testing::TempDir dir_;
  db::Connection connection_;
  data::TFormMsg progress_;
  // previews_ installs the preview factory when it is constructed, which is before Preview shows
  // any report.
  DumpedPreviews previews_;
  std::vector<std::string> employees_;
  std::vector<std::string> errors_;
};

TEST_F(ClaimStatementPreview, PrintsTheStatementWithoutChecksumDifferences) {
  Preview();
  ASSERT_TRUE(errors_.empty()) << errors_.front();
  // No error checking listing: the statement's lines add up to its own nett.
  EXPECT_EQ(previews_.order, std::vector<std::string>{"ppReport1"});
  std::vector<std::string> descriptions;
  for (const std::string& text : Printed("ppDBText2")) {
    if (!text.empty()) descriptions.push_back(text);
  }
  // Blank texts are dropped before comparing. The first employee's DENTAL and GP VISIT come first,
  // then the second employee's GP VISIT.
  EXPECT_EQ(descriptions, (std::vector<std::string>{"DENTAL", "GP VISIT", "GP VISIT"}));
  // 45.50 + 120 = 165.50 for the first employee and 30.00 for the second, both printed with two
  // decimals.
  EXPECT_EQ(Printed("ppLabelNETT_CURR"), (std::vector<std::string>{"165.50", "30.00"}));
}

}  // namespace
}  // namespace payslip::run
