/*
 * Tests the window that publishes employees' pay advice PDFs to a separate remote database,
 * together with its purge, clear, view and log report. Each test runs against a local payroll
 * database and a remote one built fresh. SetUp creates the remote tables, points the payroll ini
 * and context at them, and opens a second connection so that Remote can read the remote side
 * directly. Upload feeds the window one employee read from the encrypted payroll table. Windows
 * made in inner blocks are destroyed before a new window runs the step under test. A headless UI
 * answers every question yes and collects shown text, which failing assertions print.
 */
#include "remote/form_update_remote_database.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/lookup_dialog.h"
#include "payroll/payroll_tables.h"
#include "payroll/table_password.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/report/text_dump_device.h"
#include "platform/ui/headless_ui.h"
#include "platform/ui/ui_services.h"
#include "remote/password_generator.h"
#include "remote/remote_pay_advice_window.h"
#include "support/payroll_database.h"
#ifdef PAYSLIP_TEST_ON_SERVER
#include "pg/server_database.h"
#endif

namespace payslip::remote {
namespace {

class RemoteWindowTest : public ::testing::Test {
 protected:
  // A server build gives each test a fresh server database; otherwise the remote is a file in the
  // payroll's folder.
  void SetUp() override {
#ifdef PAYSLIP_TEST_ON_SERVER
    remotePath_ = payslip::testing::FreshServerPath();
#else
    remotePath_ = payroll_.Dir().File("remote.add");
#endif
    // Creates the remote pay advice tables empty at that path.
    db::CreateDatabase(remotePath_, payroll::RemoteAdviceTables(), "", false);
    // No REMOTESERVER/DBPATH parameter: the ini's REMOTE_DIR + company id names it.
    const std::size_t cut = remotePath_.size() - 4;
    // The path is split four characters from its end. For a path ending remote.add, REMOTE_DIR
    // gets everything up to remote and companyId gets .add, so the two joined give the path back.
    std::ofstream(payroll_.Dir().File("ORVIK.ini"))
        << "[PATH]\nREMOTE_DIR=" << remotePath_.substr(0, cut) << "\n";
    context_.companyId = remotePath_.substr(cut);
    // E1 and E2 are served by ADMIN and E3 by CLERK, so steps scoped to the user must skip E3.
    for (const char* emp : {"E1", "E2", "E3"}) {
      payroll_.Insert("EMPLOYEE", {{"EMP_NO", emp},
                                   {"EMP_NAME", std::string("NAME ") + emp},
                                   {"NEW_IC", std::string("S000") + emp}});
    }
    payroll_.Insert("EMPSERV", {{"EMP_NO", "E1"}, {"USERID", "ADMIN"}});
    payroll_.Insert("EMPSERV", {{"EMP_NO", "E2"}, {"USERID", "ADMIN"}});
    payroll_.Insert("EMPSERV", {{"EMP_NO", "E3"}, {"USERID", "CLERK"}});
    context_.userId = "ADMIN";
    context_.period = "202406";
    context_.cycleCode = "E";
    // The ini's file name is 9 characters long; cutting them off leaves the folder that holds it.
    context_.hostFolder =
        payroll_.Dir().File("ORVIK.ini").substr(0, payroll_.Dir().File("ORVIK.ini").size() - 9);
    // RC is the company code expected in each INTPASS row.
    context_.remoteCompanyCode = "RC";
    remote_.connectPath = remotePath_;
    // A connection of the test's own to the remote database, used by Remote and to inject faults.
    remote_.Open();
  }

  // Writes text as a binary file in the payroll folder and returns its path; these bytes become
  // the stored PDF.
  std::string File(const std::string& name, const std::string& text) {
    const std::string file = payroll_.Dir().File(name);
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  bool Upload(TForm_UpdateRemoteDatabase& window, const std::string& emp, const std::string& pdf,
              const std::string& period = "202406", const std::string& cycle = "E") {
    // The employee row is read with encryption enabled under the payroll table password. The open
    // query goes to the window with the period, PDF path and cycle.
    db::Query employee(payroll_.Connection(), "Emp");
    employee.sql.Add("SELECT * FROM EMPLOYEE WHERE EMP_NO=:E");
    employee.EnableEncryption(std::string(payroll::kTablePassword));
    employee.ParamByName("E").SetText(emp);
    employee.Open();
    return window.Upload(employee, period, pdf, cycle);
  }

  // Fields are joined by | and each row ends with ;, so two one-column rows read a;b; and no rows
  // read as empty text.
  std::string Remote(const std::string& sql) {
    db::Query query(remote_, "Remote");
    query.sql.Add(sql);
    query.Open();
    std::string text;
    for (query.First(); !query.Eof(); query.Next()) {
      for (const auto& field : query.Fields()) {
        // No separator goes before a row's first field.
        text += (&field == &query.Fields().front() ? "" : "|") + field->AsText();
      }
      text += ";";
    }
    return text;
  }

  payslip::testing::PayrollDatabase payroll_{false};
  std::string remotePath_;
  db::Connection remote_;
  host::CallContext context_;
  std::ostringstream shown_;
  // Answers every prompt yes and writes shown messages to shown_.
  ui::HeadlessUi ui_{ui::AnswerPolicy::kYes, shown_, false};
  ui::ScopedUi scope_{ui_};
};

TEST_F(RemoteWindowTest, UploadPublishesTheEmployeeOncePasswordAndPdf) {
  TForm_UpdateRemoteDatabase window(payroll_.Connection(), context_);
  std::vector<std::string> status;
  // lbl1 is a callback that receives each status text.
  window.lbl1 = [&](const std::string& text) { status.push_back(text); };
  ASSERT_TRUE(Upload(window, "E1", File("a.pdf", "%PDF one"))) << shown_.str();
  const std::string password = Remote("SELECT E_PASS FROM EMPLOYEE WHERE EMP_NO='E1'");
  // Remote appends ;, so the 8-character password reads as 9 characters.
  ASSERT_EQ(password.size(), 9u) << password;
  EXPECT_TRUE(IsValidPassword(password.substr(0, 8))) << password;
  // REPASSWORD is 1 and COMPANY is the context's RC.
  EXPECT_EQ(Remote("SELECT ID, PASSWORD, REPASSWORD, COMPANY FROM INTPASS"),
            "E1|" + password.substr(0, 8) + "|1|RC;");
  // The password is also recorded once in the local EMAIL table.
  EXPECT_EQ(payroll_.Count("EMAIL", "E_PASS", password.substr(0, 8)), 1);
  // TPAYSLIP stores the PDF file's bytes with the upload's period and cycle.
  EXPECT_EQ(Remote("SELECT EMPCODE, PERIOD, CYCLE, TPAYSLIP FROM TPAYSLIP"),
            "E1|202406|E|%PDF one;");
  EXPECT_EQ(status.back(), "Upload Employeee : E1 Success.");

  // Again: the password stays, the PDF is replaced in the same row.
  ASSERT_TRUE(Upload(window, "E1", File("b.pdf", "%PDF two")));
  // On a second upload the password is unchanged and the single TPAYSLIP row holds the new bytes.
  EXPECT_EQ(Remote("SELECT E_PASS FROM EMPLOYEE"), password);
  EXPECT_EQ(Remote("SELECT TPAYSLIP FROM TPAYSLIP"), "%PDF two;");
  EXPECT_EQ(payroll_.Count("EMAIL"), 1);
  // Memo1 starts with its own caption. The repeat upload adds only another TPAYSLIP line, with no
  // employee or password lines.
  EXPECT_EQ(window.Memo1, (std::vector<std::string>{
                              "Memo1", "EMPLOYEE : E1 EMPLOYEE ADDED",
                              "EMPLOYEE : E1 PASSWORD ADDED", "EMPLOYEE : E1 INT PASSWORD ADDED",
                              "EMPLOYEE : E1 TPAYSLIP ADDED", "EMPLOYEE : E1 TPAYSLIP ADDED"}));
}

TEST_F(RemoteWindowTest, AFailedUploadSaysSo) {
  TForm_UpdateRemoteDatabase window(payroll_.Connection(), context_);
  std::vector<std::string> status;
  window.lbl1 = [&](const std::string& text) { status.push_back(text); };
  // The PDF was never written, so Upload returns false.
  EXPECT_FALSE(Upload(window, "E1", payroll_.Dir().File("missing.pdf")));
  EXPECT_EQ(status.back(), "Upload Employeee : E1 Failed.");
  // The shown error names the missing file after FILE.
  EXPECT_NE(shown_.str().find("FILE " + payroll_.Dir().File("missing.pdf")), std::string::npos)
      << shown_.str();
  EXPECT_EQ(Remote("SELECT COUNT(*) FROM TPAYSLIP"), "0;");
}

TEST_F(RemoteWindowTest, PurgeKeepsRecentAdviceAndRemovesInactiveEmployeesWhole) {
  {
    // The uploading window is gone before a fresh one purges.
    TForm_UpdateRemoteDatabase window(payroll_.Connection(), context_);
    // E1 has one advice at the period and one older than the cutoff. E2 has only an old one.
    ASSERT_TRUE(Upload(window, "E1", File("a.pdf", "new"), "202406"));
    ASSERT_TRUE(Upload(window, "E1", File("b.pdf", "old"), "202101"));
    ASSERT_TRUE(Upload(window, "E2", File("c.pdf", "old"), "202211"));
  }
  TForm_UpdateRemoteDatabase window(payroll_.Connection(), context_);
  // The cutoff is 18 months before the context's period, 202212 here.
  ASSERT_TRUE(window.Purge()) << shown_.str();
  EXPECT_EQ(Remote("SELECT EMPCODE, PERIOD FROM TPAYSLIP"), "E1|202406;");
  // E2 goes whole: its remote EMPLOYEE and INTPASS rows and its local EMAIL record.
  EXPECT_EQ(Remote("SELECT EMP_NO FROM EMPLOYEE"), "E1;");
  EXPECT_EQ(Remote("SELECT ID FROM INTPASS"), "E1;");
  EXPECT_EQ(payroll_.Count("EMAIL", "EMP_NO", "E2"), 0);
  EXPECT_EQ(payroll_.Count("EMAIL", "EMP_NO", "E1"), 1);
  // Each removed employee is logged to ERRORLOG with the cutoff period.
  EXPECT_EQ(payroll_.Count("ERRORLOG", "MSG",
                           "Employee# E2 Delete employee records with Non Active transaction "
                           "since period :202212"),
            1);
}

TEST_F(RemoteWindowTest, APurgeThatFailsLeavesNoEmployeeHalfPurged) {
  {
    TForm_UpdateRemoteDatabase window(payroll_.Connection(), context_);
    ASSERT_TRUE(Upload(window, "E2", File("c.pdf", "old"), "202211"));
  }
  // The remote employee row cannot be deleted: the purge fails at its last delete.
#ifdef PAYSLIP_TEST_ON_SERVER
  remote_.Db().Execute("CREATE RULE keep AS ON DELETE TO employee DO INSTEAD SELECT 1 / 0");
#else
  // The server build fails the delete with a rule that divides by zero; the file build uses a
  // trigger that aborts it.
  remote_.Db().Execute(
      "CREATE TRIGGER keep BEFORE DELETE ON EMPLOYEE BEGIN SELECT RAISE(ABORT, 'kept'); END");
#endif
  TForm_UpdateRemoteDatabase window(payroll_.Connection(), context_);
  // The failure leaves Purge as an exception.
  EXPECT_ANY_THROW(window.Purge());
  // Nothing of the employee went: neither the remote rows deleted before nor the local record.
  EXPECT_EQ(Remote("SELECT EMPCODE, PERIOD FROM TPAYSLIP"), "E2|202211;");
  EXPECT_EQ(Remote("SELECT ID FROM INTPASS"), "E2;");
  EXPECT_EQ(payroll_.Count("EMAIL", "EMP_NO", "E2"), 1);
}

TEST_F(RemoteWindowTest, ClearAndViewReachOnlyTheUsersEmployeesAndTheChosenCycle) {
  {
    TForm_UpdateRemoteDatabase window(payroll_.Connection(), context_);
    // Each employee gets one advice in cycle E and one in cycle 1, six rows in all.
    for (const char* emp : {"E1", "E2", "E3"}) {
      ASSERT_TRUE(Upload(window, emp, File("a.pdf", "x"), "202406", "E"));
      ASSERT_TRUE(Upload(window, emp, File("a.pdf", "x"), "202406", "1"));
    }
  }
  TForm_UpdateRemoteDatabase window(payroll_.Connection(), context_);
  // Only the user's E1 and E2 are viewed, two rows each, and the caption shows the count.
  EXPECT_EQ(window.RemoteView().size(), 4u);
  EXPECT_EQ(window.caption, "Records : 4");
  // "Week1" clears the week's rows, never the End Month ones.
  EXPECT_EQ(window.RemoteClear("Week1", "E1", "E3"), 2);
  EXPECT_EQ(Remote("SELECT EMPCODE, CYCLE FROM TPAYSLIP ORDER BY EMPCODE, CYCLE"),
            "E1|E;E2|E;E3|1;E3|E;");
  // The month label clears the cycle E rows of the same two employees; E3's rows stay.
  EXPECT_EQ(window.RemoteClear("Mid && End Month", "E1", "E3"), 2);
  EXPECT_EQ(Remote("SELECT EMPCODE, CYCLE FROM TPAYSLIP ORDER BY EMPCODE, CYCLE"), "E3|1;E3|E;");
  // Each clear writes one audit line naming the code range.
  EXPECT_EQ(payroll_.Count("AUDITDET", "OPERATION",
                           "Clear Internet Pay Advice From Code :E1 To Code : E3"),
            2);
  EXPECT_EQ(window.RemoteView().size(), 0u);
  EXPECT_EQ(window.caption, "Records : 0");
}

TEST_F(RemoteWindowTest, TheRunsRemotePayAdviceUploadsWithTheEmployeesLinesAndShowsItsLog) {
  // The run's employee data set is the employee's payslip lines of the user.
  payroll_.Insert("PAYSLIP", {{"EMP_NO", "E1"}, {"USERID", "ADMIN"}});
  // E1 is also served by CLERK, yet one remote EMPLOYEE row is expected.
  payroll_.Insert("EMPSERV", {{"EMP_NO", "E1"}, {"USERID", "CLERK"}});
  RemotePayAdviceWindow advice(payroll_.Connection(), context_);
  EXPECT_TRUE(advice.Upload("E1", "202406", "E", File("a.pdf", "%PDF one"))) << shown_.str();
  // The remote row copies the name and IC of the payroll record.
  EXPECT_EQ(Remote("SELECT EMP_NO, EMP_NAME, NEW_IC FROM EMPLOYEE"), "E1|NAME E1|S000E1;");
  EXPECT_EQ(Remote("SELECT EMPCODE, TPAYSLIP FROM TPAYSLIP"), "E1|%PDF one;");
  // Without lines of the user nothing is uploaded, and it says so.
  EXPECT_FALSE(advice.Upload("E2", "202406", "E", File("b.pdf", "%PDF two")));
  // The reason is shown as an error.
  EXPECT_NE(shown_.str().find("error: No payslip lines of employee E2"), std::string::npos);

  std::string log;
  // Finish shows the window's form; the driver copies its log text as displayed.
  ui_.drivers.Set("TForm_UpdateRemoteDatabase", [&](ui::Form& form) {
    log = dynamic_cast<TForm_UpdateRemoteDatabase&>(form).Memo1Text.caption;
  });
  advice.Finish();
  // The log lines are joined with newlines and hold only E1's successful upload.
  EXPECT_EQ(log,
            "Memo1\nEMPLOYEE : E1 EMPLOYEE ADDED\nEMPLOYEE : E1 PASSWORD ADDED\n"
            "EMPLOYEE : E1 INT PASSWORD ADDED\nEMPLOYEE : E1 TPAYSLIP ADDED");
}

TEST_F(RemoteWindowTest, TheRemoteViewShowsTheUsersRowsInTheLookupList) {
  {
    TForm_UpdateRemoteDatabase window(payroll_.Connection(), context_);
    // E1 is ADMIN's and E3 is CLERK's.
    for (const char* emp : {"E1", "E3"}) ASSERT_TRUE(Upload(window, emp, File("a.pdf", "x")));
  }
  std::vector<std::string> listed;
  // The view opens a lookup dialog, and the driver records its caption and each row.
  ui_.drivers.Set("TwwLookupDialog", [&](ui::Form& form) {
    auto& lookup = dynamic_cast<host::TwwLookupDialog&>(form);
    listed.push_back(lookup.caption);
    db::DataSet& rows = *lookup.Grid1.dataSet;
    for (rows.First(); !rows.Eof(); rows.Next()) {
      listed.push_back(rows.FieldByName("EMP_NO").AsText() + "|" +
                       rows.FieldByName("EMP_NAME").AsText() + "|" +
                       rows.FieldByName("CYCLE").AsText());
    }
  });
  RemotePayAdviceWindow advice(payroll_.Connection(), context_);
  advice.View();
  EXPECT_EQ(listed, (std::vector<std::string>{"Records : 1", "E1|NAME E1|E"}));
}

TEST_F(RemoteWindowTest, PurgePrintsTheUsersLogInItsLogReport) {
  // ERRORLOG rows of two users are inserted; only ADMIN's are printed.
  payroll_.Insert("ERRORLOG", {{"USERID", "ADMIN"}, {"MSG", "an older line"}});
  payroll_.Insert("ERRORLOG", {{"USERID", "CLERK"}, {"MSG", "another user's line"}});
  {
    TForm_UpdateRemoteDatabase window(payroll_.Connection(), context_);
    ASSERT_TRUE(Upload(window, "E2", File("c.pdf", "old"), "202211"));
  }
  TForm_UpdateRemoteDatabase window(payroll_.Connection(), context_);
  std::ostringstream dump;
  // Writes one tab-separated line per printed item: page, band, component, two positions and the
  // text.
  report::TextDumpDevice device(dump);
  // A fixed clock makes the printed timestamp predictable.
  const os::FixedClock clock{
      {Date{std::chrono::year{2024}, std::chrono::month{6}, std::chrono::day{28}}, {17, 5, 0}}};
  // Both are set before Purge, which prints the log report.
  window.logReportDevice = &device;
  window.logReportClock = &clock;
  ASSERT_TRUE(window.Purge()) << shown_.str();
  // The older ADMIN line comes before the purge's new line, each detail row sits 4.5 further down,
  // and CLERK's line is absent.
  EXPECT_EQ(dump.str(),
            "1\tppHeaderBand1\tppLabel1\t6.35\t7.35\tLOG Report \n"
            "1\tppHeaderBand1\tppSystemVariable1\t149.55\t8.35\t28/06/2024 17:05:00\n"
            "1\tppHeaderBand1\tppLabel2\t6.35\t16.35\tDESCRIPTION\n"
            "1\tppDetailBand1\tppDBText1\t6.35\t22.85\tan older line\n"
            "1\tppDetailBand1\tppDBText1\t6.35\t27.35\tEmployee# E2 Delete employee records "
            "with Non Active transaction since period :202212\n");
}

}  // namespace
}  // namespace payslip::remote
