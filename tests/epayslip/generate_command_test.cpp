/*
 * Runs the command-line program through RunCli against the fixture's database and checks exit
 * status, stderr messages and stored results. Args builds the shared arguments: command, database,
 * user, period and the payment-date control, with any extras appended after them. The tests cover
 * the folder option, the temporary-folder fallback, status 1 after an error box, and viewing and
 * clearing stored advice.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "run_fixture.h"
#include "support/cli_runner.h"

namespace payslip::epayslip {
namespace {

namespace fs = std::filesystem;
using payslip::testing::Contains;
using payslip::testing::RunCli;

class GenerateCommandTest : public EPayslipRunTest {
 protected:
  std::vector<std::string> Args(const std::string& command, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {command,  "--db",  dir_.File("data"),
                                     "--user", "ADMIN", "--period",
                                     "202406", "--set", "wwDBDateTimePicker1=2024-06-28"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
  std::vector<std::string> Employees() {
    return Column("SELECT DISTINCT EMP_NO FROM PAYSLIP WHERE USERID='ADMIN' ORDER BY EMP_NO");
  }
};

TEST_F(GenerateCommandTest, FolderMustExistAndItsPanelBeShown) {
  // A missing folder gives status 2 and "no such folder".
  auto missing = RunCli(Args("generate", {"--folder", dir_.File("nowhere")}));
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(Contains(missing.err, "no such folder")) << missing.err;
  // dir_.File("") names the fixture directory itself, which exists, so this status 2 comes only
  // from the location panel being hidden without the profile that shows it.
  auto hidden = RunCli(Args("generate", {"--folder", dir_.File("")}));
  EXPECT_EQ(hidden.status, 2);
  EXPECT_TRUE(Contains(hidden.err, "\"File Location :\" panel is hidden")) << hidden.err;
}

TEST_F(GenerateCommandTest, FolderAnswersTheFilePickerOfCorvetta) {
  // The CUSTOMID2 entry turns on client profile 2, whose file picker the --folder value answers.
  Custom("", "CORVETTA", "", "CUSTOMID2");
  fs::create_directories(dir_.File("out/picked"));
  auto outcome = RunCli(Args("generate", {"--folder", dir_.File("out/picked")}));
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_TRUE(fs::exists(dir_.File("out/picked/qqlem_doc_load_file_list.txt")));
  const std::vector<std::string> employees = Employees();
  EXPECT_TRUE(Contains(outcome.err, "message: Generate payslip completed. Total count : " +
                                        std::to_string(employees.size()) + ".00"));
}

TEST_F(GenerateCommandTest, WithoutPdfPathThePdfsGoToTheTemporaryFolder) {
  Execute("DELETE FROM CUSTOM WHERE PROGRAM='PDFPATH'");
  Custom("PAYSLIP", "PDFNAME", "<#EMP_NO>.pdf");
  fs::create_directories(dir_.File("tmp"));
  const char* saved = std::getenv("TMPDIR");
  const std::string savedValue = saved != nullptr ? saved : "";
  // TMPDIR is pointed at the test's folder and restored right after the run, whether it was set
  // before or not, so later tests see the old environment.
  setenv("TMPDIR", dir_.File("tmp").c_str(), 1);
  auto outcome = RunCli(Args("generate"));
  if (saved != nullptr)
    setenv("TMPDIR", savedValue.c_str(), 1);
  else
    unsetenv("TMPDIR");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  for (const std::string& empNo : Employees()) {
    // Removing the PDFPATH entry makes the PDFs go straight into the temporary folder under their
    // template names.
    EXPECT_TRUE(fs::exists(dir_.File("tmp/" + empNo + ".pdf"))) << empNo;
  }
}

TEST_F(GenerateCommandTest, AnErrorBoxMakesTheStatusOneEvenWhenTheRunWentOn) {
  auto first = RunCli(Args("generate"));
  ASSERT_EQ(first.status, 0) << first.err;
  const std::vector<std::string> employees = Employees();
  Execute("DELETE FROM TPAYSLIP");
  // Makes the first employee's store fail so an error box is shown during the run.
  connection_.Db().Execute("CREATE TRIGGER refuse BEFORE INSERT ON TPAYSLIP WHEN NEW.EMPCODE='" +
                           employees[0] + "' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  auto second = RunCli(Args("generate"));
  // The run goes on and completes with the count one less, yet the error box alone turns the
  // status into 1.
  EXPECT_EQ(second.status, 1);
  EXPECT_TRUE(Contains(second.err, "error: disk full")) << second.err;
  EXPECT_TRUE(Contains(second.err, "message: Generate payslip completed. Total count : " +
                                       std::to_string(employees.size() - 1) + ".00"))
      << second.err;
}

TEST_F(GenerateCommandTest, ViewAndClearTheStoredAdvice) {
  Custom("PAYSLIP", "PDFNAME", "<#EMP_NO>.pdf");
  ASSERT_EQ(RunCli(Args("generate")).status, 0);
  const std::vector<std::string> employees = Employees();
  auto view = RunCli(Args("view-advice"));
  EXPECT_EQ(view.status, 0) << view.err;
  const std::string name =
      Column("SELECT EMP_NAME FROM EMPLOYEE WHERE EMP_NO='" + employees[0] + "'").at(0);
  // The output starts with the lookup caption, then one line per stored row of the form EMP_NO TAB
  // name TAB cycle, so there is one newline more than there are employees.
  EXPECT_EQ(view.out.rfind("Lookup\n", 0), 0u) << view.out;
  EXPECT_TRUE(Contains(view.out, "\n" + employees[0] + "\t" + name + "\tE\n")) << view.out;
  EXPECT_EQ(std::count(view.out.begin(), view.out.end(), '\n'),
            static_cast<long>(employees.size()) + 1);

  // Without --yes the confirmation is answered No, nothing is deleted and the status stays 0.
  auto no = RunCli(Args("clear-advice"));
  EXPECT_EQ(no.status, 0);
  EXPECT_TRUE(Contains(no.err, "confirm: Delete Pay slip? -> No")) << no.err;
  EXPECT_EQ(Column("SELECT EMPCODE FROM TPAYSLIP").size(), employees.size());
  auto yes = RunCli(Args("clear-advice", {"--yes"}));
  EXPECT_EQ(yes.status, 0) << yes.err;
  // With --yes every stored row is deleted and the deleted count is reported.
  EXPECT_TRUE(Contains(yes.err, "Total count : " + std::to_string(employees.size()) + ".00"));
  EXPECT_TRUE(Column("SELECT EMPCODE FROM TPAYSLIP").empty());
}

}  // namespace
}  // namespace payslip::epayslip
