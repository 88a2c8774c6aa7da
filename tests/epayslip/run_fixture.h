/*
 * Shared fixture for the payslip run tests. Once per test program it builds a demo company of
 * kEmployees employees for period 2024/6 in a suite-wide temporary folder. Each test copies that
 * database into its own folder, opens a connection and points PDFPATH at its out folder. Helpers
 * run SQL with the payroll table password, insert CUSTOM rows, read a column and list the produced
 * files. Generate drives the payslip dialog through an EPayslipRun and stores the shown lines, the
 * errors and the run's count for the assertions.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "demo/demo_database.h"
#include "epayslip/epayslip_run.h"
#include "payroll/table_password.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/scripted_ui.h"
#include "report/form_payslip.h"
#include "run/payslip_dialog_fixture.h"
#include "run/rpt_param_payslip.h"
#include "support/temp_dir.h"

namespace payslip::epayslip {

// A demo company of a few employees paid in June 2024, whose PDFPATH points into
// the test's own folder. One database is made per test program and copied.
class EPayslipRunTest : public ::testing::Test {
 protected:
  static constexpr int kEmployees = 12;

  // Runs once before the suite's first test; the master folder lives until TearDownTestSuite
  // deletes it.
  static void SetUpTestSuite() {
    master_ = new payslip::testing::TempDir();
    demo::DemoOptions options;
    options.path = master_->File("data");
    options.employees = kEmployees;
    options.period = demo::Period{2024, 6};
    demo::CreateDemoDatabase(options);
  }
  static void TearDownTestSuite() {
    delete master_;
    master_ = nullptr;
  }

  void SetUp() override {
    // Each test works on its own copy, so its writes never reach the master or any other test.
    std::filesystem::copy(master_->File("data"), dir_.File("data"));
    connection_.connectPath = dir_.File("data");
    connection_.Open();
    // PDFPATH in CUSTOM is rewritten so that every PDF the run produces goes under this test's out
    // folder.
    Execute("UPDATE CUSTOM SET PARAMETER_VALUE='" + Out() + "' WHERE PROGRAM='PDFPATH'");
  }

  // The PDF base folder of the test, with a trailing separator.
  std::string Out() const { return dir_.File("out") + "/"; }
  // The period folder for 202406 below the PAYSLIP folder of the base.
  std::string RunFolder() const { return Out() + "PAYSLIP/202406/"; }

  void Execute(const std::string& sql) {
    db::Query query(connection_, "statement");
    query.sql.Add(sql);
    query.EnableEncryption(std::string(payroll::kTablePassword));
    query.ExecSQL();
  }
  // Inserts one CUSTOM row through bound parameters; program defaults to empty, and unlike Execute
  // it enables no table password.
  void Custom(const std::string& module, const std::string& parameter, const std::string& value,
              const std::string& program = "") {
    db::Query query(connection_, "custom");
    query.sql.Add(
        "INSERT INTO CUSTOM (PROGRAM, MODULE, PARAMETER, PARAMETER_VALUE) VALUES "
        "(:PROGRAM, :MODULE, :PARAMETER, :VALUE)");
    query.ParamByName("PROGRAM").SetText(program);
    query.ParamByName("MODULE").SetText(module);
    query.ParamByName("PARAMETER").SetText(parameter);
    query.ParamByName("VALUE").SetText(value);
    query.ExecSQL();
  }
  // Returns the first field of each row as text, in the query's order; an empty result gives an
  // empty vector.
  std::vector<std::string> Column(const std::string& sql) {
    db::Query query(connection_, "column");
    query.sql.Add(sql);
    query.EnableEncryption(std::string(payroll::kTablePassword));
    query.Open();
    std::vector<std::string> values;
    for (query.First(); !query.Eof(); query.Next()) {
      values.push_back(query.Fields().front()->AsText());
    }
    return values;
  }
  std::string Password(const std::string& empNo) {
    // at(0) throws when the employee has no row.
    return Column("SELECT E_PASS FROM EMPLOYEE WHERE EMP_NO='" + empNo + "'").at(0);
  }

  // Every file below the test's folders (out, and the location), relative.
  std::vector<std::string> Files() {
    std::vector<std::string> files;
    // recursive_directory_iterator throws if out does not exist yet.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.File("out"))) {
      if (entry.is_regular_file()) {
        files.push_back(std::filesystem::relative(entry.path(), dir_.File("out")).string());
      }
    }
    // Sorted so that comparisons do not depend on directory order.
    std::sort(files.begin(), files.end());
    return files;
  }

  // Opens the dialog with `context`, gives the giro date and generates with
  // `workers` drawing threads; `arrange` acts on the dialog first.
  void Generate(int workers = 2, const std::function<void(run::TRptParamPaySlip&)>& arrange = {},
                const os::Clock* clock = nullptr) {
    run::DialogDriver driver(connection_, context_);
    driver.Show([&](run::TRptParamPaySlip& dialog) {
      dialog.SetControl("wwDBDateTimePicker1", "2024-06-28");
      if (arrange) arrange(dialog);
      ui::RunEvent([&] {
        // The lines are built first, then the form takes the dialog's context and print options
        // and applies its layout, and only then does the run start.
        dialog.BuildLines();
        slip::TFormPayslip form(connection_, dialog.Context(), dialog.PrintOptions());
        form.ApplyDialogLayout();
        EPayslipRunSettings settings;
        settings.workers = workers;
        settings.clock = clock;
        EPayslipRun run(connection_, dialog, form, settings);
        try {
          run.Run();
        } catch (...) {
          count_ = run.Count();
          throw;
        }
        count_ = run.Count();
      });
    });
    shown_ = driver.Ui().Lines();
    errors_ = driver.Ui().Texts(ui::ScriptedUi::Kind::kError);
  }

  // Declared inline static, so one definition serves every test file that includes the header.
  static inline payslip::testing::TempDir* master_ = nullptr;
  payslip::testing::TempDir dir_;
  db::Connection connection_;
  host::CallContext context_ = run::DialogContext();
  std::vector<std::string> shown_;
  std::vector<std::string> errors_;
  // -1 means that Generate has not stored a count yet.
  int count_ = -1;
};

}  // namespace payslip::epayslip
