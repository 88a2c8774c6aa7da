/*
 * Runs the EPAYSLIP remote profile through the shared run fixture against an embedded remote pay
 * advice database, found at the host ini's REMOTE_DIR followed by the company id. The tests check
 * four things. Generation uploads each employee's PDF and password to the remote tables, keeps a
 * local copy and deletes the files. A missing remote database turns every upload into an error and
 * keeps the files. The view and clear buttons act on the remote copy only. With no remote factory
 * installed, the buttons report that the feature is not available.
 */
#include "epayslip/remote_pay_advice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "lookup_capture.h"
#include "payroll/payroll_tables.h"
#include "remote/remote_pay_advice_window.h"
#include "run_fixture.h"

namespace payslip::epayslip {
namespace {

namespace fs = std::filesystem;
using Kind = ui::ScriptedUi::Kind;

// A run of the remote profile EPAYSLIP whose remote pay advice database is found
// through the ini's REMOTE_DIR + company id (an embedded database).
class RemotePayAdviceTest : public EPayslipRunTest {
 protected:
  // The base SetUp copies the demo database first. The ini and context are set after that, so the
  // run resolves the remote path as REMOTE_DIR plus companyId, which is the same value as
  // remotePath_.
  void SetUp() override {
    EPayslipRunTest::SetUp();
    fs::create_directories(dir_.File("host"));
    std::ofstream(dir_.File("host/ORVIK.ini"))
        << "[PATH]\nREMOTE_DIR=" << dir_.File("remote/") << "\n";
    context_.hostFolder = dir_.File("host/");
    context_.clientProfile1 = "EPAYSLIP";
    context_.remoteCompanyCode = "RC";
    remotePath_ = dir_.File("remote/") + context_.companyId;
  }

  // Creates the remote database with the remote advice tables; tests that skip this have no remote
  // database, because the run does not create one.
  void MakeRemote() { db::CreateDatabase(remotePath_, payroll::RemoteAdviceTables(), "", false); }

  // Reads the first column of each row through a separate connection to the remote database;
  // unlike the fixture's Column, it enables no table password.
  std::vector<std::string> RemoteColumn(const std::string& sql) {
    db::Connection remote;
    remote.connectPath = remotePath_;
    remote.Open();
    db::Query query(remote, "remote");
    query.sql.Add(sql);
    query.Open();
    std::vector<std::string> values;
    for (query.First(); !query.Eof(); query.Next()) {
      values.push_back(query.Fields().front()->AsText());
    }
    return values;
  }

  std::vector<std::string> Employees() {
    // The distinct employees with payslip lines under the ADMIN user, in order, form the expected
    // set for the uploads.
    return Column("SELECT DISTINCT EMP_NO FROM PAYSLIP WHERE USERID='ADMIN' ORDER BY EMP_NO");
  }

  std::vector<std::string> Pdfs() {
    std::vector<std::string> files = Files();
    // Keeps only the generated payslip files, which end in upper-case .PDF.
    std::erase_if(files, [](const std::string& file) { return !file.ends_with(".PDF"); });
    return files;
  }

  // Shows the dialog and clicks `button`; `confirm` answers every question.
  void Click(const std::string& button, bool confirm) {
    run::DialogDriver driver(connection_, context_);
    // Two confirmation answers are queued, enough for the questions a button click asks.
    for (int i = 0; i < 2; ++i) driver.Ui().AnswerConfirm(confirm);
    // The lookup dialog driver is given listed_, so after a click it holds the rows the lookup
    // showed.
    driver.Ui().drivers.Set("TwwLookupDialog", ListLookupRows(listed_));
    driver.Show([&](run::TRptParamPaySlip& dialog) {
      dialog.SetControl("wwDBDateTimePicker1", "2024-06-28");
      // The click runs inside RunEvent so that it is handled as a real UI event.
      ui::RunEvent([&] { dialog.ClickControl(button); });
    });
    shown_ = driver.Ui().Lines();
    errors_ = driver.Ui().Texts(Kind::kError);
  }

  std::string remotePath_;
  std::vector<std::string> listed_;
};

TEST_F(RemotePayAdviceTest, GenerateUploadsEachStoredPdfThenDeletesIt) {
  MakeRemote();
  Generate();
  const std::vector<std::string> employees = Employees();
  ASSERT_FALSE(employees.empty());
  // errors_.front() is streamed only when the check fails, and errors_ is not empty then.
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  EXPECT_EQ(count_, static_cast<int>(employees.size()));
  // Each employee gets exactly one remote TPAYSLIP row for period 202406 and cycle E.
  EXPECT_EQ(RemoteColumn("SELECT EMPCODE FROM TPAYSLIP WHERE PERIOD='202406' AND CYCLE='E' "
                         "ORDER BY EMPCODE"),
            employees);
  for (const std::string& pdf : RemoteColumn("SELECT TPAYSLIP FROM TPAYSLIP")) {
    // Each stored value begins with the PDF header, so the file contents were uploaded, not a
    // path.
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  }
  // Each employee exists remotely with a password, recorded locally and for the login.
  EXPECT_EQ(RemoteColumn("SELECT EMP_NO FROM EMPLOYEE ORDER BY EMP_NO"), employees);
  // The first employee's INTPASS row carries remoteCompanyCode RC.
  EXPECT_EQ(RemoteColumn("SELECT COMPANY FROM INTPASS WHERE ID='" + employees.front() + "'"),
            std::vector<std::string>{"RC"});
  // The local EMAIL password and the remote EMPLOYEE password must agree.
  EXPECT_EQ(Column("SELECT E_PASS FROM EMAIL WHERE EMP_NO='" + employees.front() + "'"),
            RemoteColumn("SELECT E_PASS FROM EMPLOYEE WHERE EMP_NO='" + employees.front() + "'"));
  // Stored locally too; the files went once both held them.
  EXPECT_EQ(Column("SELECT COUNT(*) FROM TPAYSLIP").at(0), std::to_string(employees.size()));
  // The files are deleted only once both the local and the remote tables hold them, so none
  // remain.
  EXPECT_TRUE(Pdfs().empty());
  // The window is shown after the completion message.
  auto done = std::find_if(shown_.begin(), shown_.end(), [](const std::string& line) {
    return line.starts_with("message: Generate payslip completed.");
  });
  ASSERT_NE(done, shown_.end());
  // Searching from the completion message onward proves that the remote window opens after it.
  EXPECT_NE(std::find(done, shown_.end(), "modal: TForm_UpdateRemoteDatabase"), shown_.end());
}

TEST_F(RemotePayAdviceTest, AFailedUploadIsAnErrorKeepsThePdfAndIsNotCounted) {
  // No remote database: it is not made on the fly, and every upload fails.
  Generate();
  const std::vector<std::string> employees = Employees();
  ASSERT_FALSE(employees.empty());
  EXPECT_FALSE(errors_.empty());
  // The failed run did not create the remote database.
  EXPECT_FALSE(fs::exists(remotePath_));
  // Failed uploads are not counted, so the total is zero and every PDF stays on disk.
  EXPECT_EQ(count_, 0);
  EXPECT_EQ(Pdfs().size(), employees.size());
  EXPECT_NE(std::find(shown_.begin(), shown_.end(),
                      "message: Generate payslip completed. Total count : 0.00"),
            shown_.end());
}

TEST_F(RemotePayAdviceTest, ViewAndClearWorkOnTheRemoteCopy) {
  MakeRemote();
  Generate();
  const std::size_t stored = Employees().size();
  // BitBtn5 lists the remote payslips: a record count line, then one line per row, which gives
  // stored + 1 lines.
  Click("BitBtn5", false);
  ASSERT_FALSE(listed_.empty());
  EXPECT_EQ(listed_.front(), "Records : " + std::to_string(stored));
  EXPECT_EQ(listed_.size(), stored + 1);

  // BitBtn4 clears the remote table after a confirmation, answered yes here.
  Click("BitBtn4", true);
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  EXPECT_NE(std::find(shown_.begin(), shown_.end(),
                      "message: You have selected the option to clear the Internat Pay Advice.!"),
            shown_.end());
  EXPECT_TRUE(RemoteColumn("SELECT EMPCODE FROM TPAYSLIP").empty());
  // The local rows stay.
  EXPECT_EQ(Column("SELECT COUNT(*) FROM TPAYSLIP").at(0), std::to_string(stored));
}

TEST_F(RemotePayAdviceTest, WithoutTheRemoteRoomTheButtonsSaySo) {
  // An empty factory stands for a build without the remote module, and the error list holds the
  // button's reply.
  SetRemotePayAdviceFactory({});
  Click("BitBtn5", false);
  // Reinstalls the remote pay advice so that later tests in the program can use it again.
  remote::InstallRemotePayAdvice();
  EXPECT_EQ(errors_, std::vector<std::string>{
                         "The remote pay advice database is not available in this version of "
                         "the payslip module"});
}

}  // namespace
}  // namespace payslip::epayslip
