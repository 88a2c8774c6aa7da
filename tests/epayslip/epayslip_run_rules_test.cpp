/*
 * Tests the rules an e-payslip run applies as it prints, names, protects, stores and counts
 * payslips. Each test drives the shared run fixture through Generate(), then checks the output
 * folder with Files(), TPAYSLIP rows with Column(), and the collected errors_, shown_ messages and
 * count_. Tests that need a second run call Generate() once first, so PAYSLIP lines exist for
 * Employees(). They then clear TPAYSLIP or plant an obstacle, such as a trigger or a directory,
 * before generating again. A clock that advances on every read gives a time tag a different value
 * for each employee.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/progress_window.h"
#include "pdf_fixture.h"
#include "run_fixture.h"

namespace payslip::epayslip {
namespace {

namespace fs = std::filesystem;

// A clock that moves on a second each time it is read.
class TickingClock final : public os::Clock {
 public:
  // Each call increments seconds_ before building the time, so the first read gives 10:00:01 and
  // the 61st gives 10:01:01. The hour stays at 10 and minutes wrap at 60.
  os::LocalDateTime Now() const override {
    ++seconds_;
    return {Date{std::chrono::year{2024}, std::chrono::month{6}, std::chrono::day{28}},
            {10, seconds_ / 60 % 60, seconds_ % 60}};
  }

 private:
  // Mutable because Now() is a const override yet has to advance on every read.
  mutable int seconds_ = 0;
};

class RunRulesTest : public EPayslipRunTest {
 protected:
  // Sorted distinct employees with ADMIN's PAYSLIP lines. The list is filled only once a
  // Generate() call has built the lines, and tests index it to match the order of Files().
  std::vector<std::string> Employees() {
    return Column("SELECT DISTINCT EMP_NO FROM PAYSLIP WHERE USERID='ADMIN' ORDER BY EMP_NO");
  }
};

TEST_F(RunRulesTest, FixedNamesAreStoredThenDeleted) {
  Generate();
  const std::vector<std::string> employees = Employees();
  EXPECT_TRUE(Files().empty());
  EXPECT_EQ(
      Column("SELECT EMPCODE FROM TPAYSLIP WHERE CYCLE='E' AND USERID='ADMIN' ORDER BY EMPCODE"),
      employees);
  // The count is shown with two decimals, so three employees give "Total count : 3.00".
  EXPECT_EQ(shown_.back(), "message: Generate payslip completed. Total count : " +
                               std::to_string(employees.size()) + ".00");
}

TEST_F(RunRulesTest, AFailedStoreKeepsTheFileAndIsNotCounted) {
  Generate();
  const std::vector<std::string> employees = Employees();
  // The first run already stored every employee, so the rows are cleared to see only what the
  // second run stores.
  Execute("DELETE FROM TPAYSLIP");
  // The trigger aborts only the insert for the second employee, which makes that one store fail
  // with "disk full" while the others succeed.
  connection_.Db().Execute("CREATE TRIGGER refuse BEFORE INSERT ON TPAYSLIP WHEN NEW.EMPCODE='" +
                           employees[1] + "' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  Generate();
  // Fixed names take the form period_cycle_employee_PYS.PDF. Only the file whose store failed is
  // left behind; every stored file is removed.
  const std::string kept = "PAYSLIP/202406/202406_E_" + employees[1] + "_PYS.PDF";
  EXPECT_EQ(Files(), std::vector<std::string>{kept});
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("disk full"), std::string::npos);
  EXPECT_NE(errors_[0].find("Filename Save payslip: " + Out() + kept), std::string::npos);
  // The run goes on past the failed store and leaves only that employee out of the count.
  EXPECT_EQ(count_, static_cast<int>(employees.size()) - 1);
  EXPECT_EQ(Column("SELECT EMPCODE FROM TPAYSLIP").size(), employees.size() - 1);
}

TEST_F(RunRulesTest, AFailedPrintIsShownStoresNothingAndLeavesNoPartialFile) {
  Generate();
  const std::vector<std::string> employees = Employees();
  Execute("DELETE FROM TPAYSLIP");
  const std::string blocked = RunFolder() + "202406_E_" + employees[0] + "_PYS.PDF";
  // A directory at the first employee's PDF path, holding a child so it cannot be replaced, makes
  // printing that payslip fail.
  fs::create_directories(blocked + "/in-the-way");
  Generate();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("Filename payslip: " + blocked), std::string::npos) << errors_[0];
  EXPECT_EQ(Files(), std::vector<std::string>{});
  // The blocking directory must be the only entry left in the run folder, so neither a partial PDF
  // nor a temporary file may remain.
  for (const auto& entry : fs::directory_iterator(RunFolder())) {
    EXPECT_EQ(entry.path().string(), blocked);
  }
  EXPECT_EQ(Column("SELECT EMPCODE FROM TPAYSLIP WHERE EMPCODE='" + employees[0] + "'").size(), 0u);
  // A failed print skips one employee and the run continues with the rest.
  EXPECT_EQ(count_, static_cast<int>(employees.size()) - 1);
}

TEST_F(RunRulesTest, PdfNameRuleProtectsUnderTheOneExpandedName) {
  context_.pdfNameKey = "PDF_NAME";
  context_.pdfNameTemplate = "<#EMP_NO>_<#NOW>.pdf";
  context_.passwordFormat = "<#EMP_NO>/<#YR>";
  TickingClock clock;
  // The first argument is the number of workers. The ticking clock makes <#NOW> differ at each
  // read, so the test proves the password is applied to the same expanded name the file was
  // written under.
  Generate(2, {}, &clock);
  const std::vector<std::string> employees = Employees();
  const std::vector<std::string> files = Files();
  ASSERT_EQ(files.size(), employees.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    // rfind(prefix, 0) == 0 is a starts-with check. Only the part up to the hour is fixed, because
    // minutes and seconds depend on how many times the clock was read.
    EXPECT_EQ(files[i].rfind("PAYSLIP/2406/" + employees[i] + "_2024-06-28-10", 0), 0u) << files[i];
    const std::string path = Out() + files[i];
    // The password is the employee number followed directly by the year, without the slash that
    // appears in the format.
    EXPECT_TRUE(OpensWith(path, employees[i] + "2024")) << files[i];
    EXPECT_FALSE(OpensWith(path, "")) << files[i];
    // Besides the per-employee password, each file also opens with one fixed password.
    EXPECT_TRUE(OpensWith(path, "tulip..86420")) << files[i];
  }
  EXPECT_EQ(count_, static_cast<int>(employees.size()));
}

// An unknown tag expands to nothing, which leaves the password blank, so the run refuses and
// writes no file.
TEST_F(RunRulesTest, PdfNameRuleRefusesABlankPassword) {
  context_.pdfNameKey = "PDF_NAME";
  context_.pdfNameTemplate = "<#EMP_NO>.pdf";
  context_.passwordFormat = "<#NOSUCHTAG>";
  Generate();
  ASSERT_FALSE(errors_.empty());
  EXPECT_EQ(errors_.back(), "Invalid blank password!");
  EXPECT_TRUE(Files().empty());
}

TEST_F(RunRulesTest, AStoppedRunCompletesWithTheCountReached) {
  data::TFormMsg window;
  run::DialogDriver driver(connection_, context_);
  // Answers yes to the confirmation the dialog asks before generating.
  driver.Ui().AnswerConfirm(true);
  int steps = 0;
  // Escape while the third employee's payslip is being prepared.
  driver.Ui().onProcessMessages = [&] {
    // The hook runs on every message pump. Because of short-circuiting, steps counts only pumps
    // while the label shows the preparing text, so Escape arrives during the third employee.
    if (window.Label1.caption.find("generates pay advice") != std::string::npos && ++steps == 3) {
      driver.Ui().PressKey(ui::Key::kEscape);
    }
  };
  // The dialog is driven by hand instead of through Generate() so the hook above can stop the run
  // partway through.
  driver.Show([&](run::TRptParamPaySlip& dialog) {
    dialog.SetControl("wwDBDateTimePicker1", "2024-06-28");
    ui::RunEvent([&] {
      // Lines are built before the form is made, and the form takes its context and print options
      // from the dialog.
      dialog.BuildLines();
      slip::TFormPayslip form(connection_, dialog.Context(), dialog.PrintOptions());
      form.ApplyDialogLayout();
      EPayslipRun run(connection_, dialog, form);
      run.Run();
      count_ = run.Count();
    });
  });
  const std::vector<std::string> employees = Employees();
  // The employee being prepared when Escape was pressed is still finished and counted, so three
  // payslips are stored.
  EXPECT_EQ(count_, 3);
  EXPECT_EQ(Column("SELECT EMPCODE FROM TPAYSLIP ORDER BY EMPCODE"),
            std::vector<std::string>(employees.begin(), employees.begin() + count_));
  EXPECT_EQ(driver.Ui().Texts(ui::ScriptedUi::Kind::kMessage).back(),
            "Generate payslip completed. Total count : " + std::to_string(count_) + ".00");
}

TEST_F(RunRulesTest, FlaggedEmployeesLoseTheirAdviceUnderQrtPayslip) {
  Generate();
  const std::vector<std::string> employees = Employees();
  // Client profile 1 set to QRT_PAYSLIP, with BOOLEAN1 set to 'T' on an employee's EMPMISC row,
  // drops that employee's advice without any error.
  Execute("UPDATE EMPMISC SET BOOLEAN1='T' WHERE EMP_NO='" + employees[0] + "'");
  context_.clientProfile1 = "QRT_PAYSLIP";
  Generate();
  // The streamed message runs only when the check fails, so errors_.front() is read only when
  // errors_ is non-empty.
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  EXPECT_EQ(Column("SELECT EMPCODE FROM TPAYSLIP WHERE EMPCODE='" + employees[0] + "'").size(), 0u);
  EXPECT_EQ(count_, static_cast<int>(employees.size()) - 1);
}

TEST_F(RunRulesTest, TheClientMailboxSelectsItsEmployees) {
  Generate();
  const std::vector<std::string> employees = Employees();
  // With client profile 5 set, only the employee whose EMAIL_AC_NO holds the client's mailbox is
  // selected.
  Execute("UPDATE EMPLOYEE SET EMAIL_AC_NO='payslip@fenworthix.com.sg' WHERE EMP_NO='" +
          employees[1] + "'");
  Execute("DELETE FROM TPAYSLIP");
  context_.clientProfile5 = "FENWORTHIX";
  Generate();
  EXPECT_EQ(Column("SELECT EMPCODE FROM TPAYSLIP"), std::vector<std::string>{employees[1]});
}

TEST_F(RunRulesTest, CorvettaWritesTheDocumentListAndStoresItsCopy) {
  context_.clientProfile2 = "CORVETTA";
  const std::string location = Out() + "loc/";
  fs::create_directories(location);
  // Client profile 2 sends the files to the folder entered in the location control instead of the
  // run folder.
  Generate(2,
           [&](run::TRptParamPaySlip& dialog) { dialog.SetControl("wwDbEdtLocation", location); });
  const std::vector<std::string> employees = Employees();
  std::vector<std::string> expected;
  std::string list;
  for (const std::string& empNo : employees) {
    const std::string name = empNo + "~QQRB_INT_PAYSLIPS~01JUN2024~30JUN2024.pdf";
    expected.push_back("loc/" + name);
    list += name + "\r\n";
  }
  expected.push_back("loc/qqlem_doc_load_file_list.txt");
  // The list file is sorted together with the PDF names so the comparison does not depend on where
  // its name falls among them.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Files(), expected);
  // Binary mode keeps the CRLF line ends that each name in the list carries.
  std::ifstream in(location + "qqlem_doc_load_file_list.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
            list);
  // COALESCE matches both NULL and empty USERID. These copies are stored without the user.
  EXPECT_EQ(Column("SELECT EMPCODE FROM TPAYSLIP WHERE COALESCE(USERID,'')='' ORDER BY EMPCODE"),
            employees);
}

}  // namespace
}  // namespace payslip::epayslip
