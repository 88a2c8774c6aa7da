// The payslip dialog's Preview end to end on a small demo company: lines, checksum,
// bank split and the payslips, with the screen preview read back as text dumps.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/progress_window.h"
#include "demo/demo_database.h"
#include "dumped_previews.h"
#include "payroll/payroll_tables.h"
#include "payroll/table_password.h"
#include "payslip_dialog_fixture.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/text_dump_device.h"
#include "run/error_sql_file.h"
#include "scoped_temp_folder.h"
#include "support/temp_dir.h"

namespace payslip::run {
namespace {

using Kind = ui::ScriptedUi::Kind;

// Each test gets a fresh demo company of 12 employees in its own temporary folder; previews_
// collects each previewed report's text dump by name, and its order.
class PreviewRunTest : public ::testing::Test {
 protected:
  PreviewRunTest() {
    demo::DemoOptions demo;
    demo.path = dir_.File("demo");
    demo.employees = 12;
    demo::CreateDemoDatabase(demo);
    connection_.connectPath = demo.path;
    connection_.Open();
  }

  // Shows the dialog, sets the controls of a month's payslips with bank details,
  // runs `more`, and presses Preview.
  void Preview(const std::function<void(TRptParamPaySlip&)>& more = {}) {
    // A new driver on each call, so every Preview starts from a newly created dialog.
    DialogDriver driver(connection_);
    driver.Show([&](TRptParamPaySlip& dialog) {
      dialog.SetControl("RadioGroup1", "4");
      dialog.SetControl("DBRadioGroupSort", "0");
      dialog.SetControl("wwDBDateTimePicker1", "2024-06-28");
      dialog.SetControl("CheckBoxBank", "T");
      if (more) more(dialog);
      // The click runs as a UI event; failures of the run are expected among the scripted UI's
      // error texts, read just below.
      ui::RunEvent([&] { dialog.ClickControl("s"); });
    });
    // Read after Show returns, once the dialog has closed.
    errors_ = driver.Ui().Texts(Kind::kError);
  }

  void Exec(const std::string& sql) {
    db::Query query(connection_, "exec");
    query.sql.Add(sql);
    query.EnableEncryption(std::string(payroll::kTablePassword));
    query.ExecSQL();
  }

  long long Count(const std::string& sql) {
    db::Query query(connection_, "count");
    query.sql.Add(sql);
    query.EnableEncryption(std::string(payroll::kTablePassword));
    query.Open();
    // Only the first column of the first row is read, so `sql` must yield one value, such as a
    // COUNT.
    return query.Fields().front()->AsInteger();
  }

  // A page is identified by the text before the first tab of a dump line; a line without a tab
  // counts whole, since find returns npos.
  static std::set<std::string> Pages(const std::string& dump) {
    std::set<std::string> pages;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);)
      pages.insert(line.substr(0, line.find('\t')));
    return pages;
  }

  payslip::testing::TempDir dir_;
  db::Connection connection_;
  data::TFormMsg progress_;
  DumpedPreviews previews_;
  std::vector<std::string> errors_;
};

TEST_F(PreviewRunTest, PrintsEveryPayslipWithItsFiguresAndBankLines) {
  Preview();
  // The streamed message is only built when errors_ is non-empty, so front() is valid there.
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  ASSERT_EQ(previews_.order, std::vector<std::string>{"ppReport1"});
  const std::string dump = previews_.dumps["ppReport1"].str();
  const long long payslips =
      Count("SELECT COUNT(DISTINCT EMP_NO) FROM PAYSLIP WHERE USERID = 'ADMIN'");
  ASSERT_GT(payslips, 0);
  // One page per employee that has ADMIN lines.
  EXPECT_EQ(static_cast<long long>(Pages(dump).size()), payslips);
  for (const char* component : {"\tppHeaderBand2\tppDBText6\t", "\tppDetailBand2\t",
                                "\tppLabelNETT_CURR\t", "\tppDBCalc1\t", "\tppLabel20\t"}) {
    EXPECT_NE(dump.find(component), std::string::npos) << component;
  }
  EXPECT_NE(dump.find("\tPAYSLIP ADVICE\n"), std::string::npos);
  // The bank split of the user's employees is in place for the bank lines.
  EXPECT_EQ(Count("SELECT COUNT(DISTINCT EMPCODE) FROM EMP_BKDS"), payslips);
  // The lines add up: no listing, no log.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM ERRORLOG WHERE USERID = 'ADMIN'"), 0);
}

TEST_F(PreviewRunTest, ADifferenceIsListedAndThePayslipsStillPrint) {
  // Moving one nett wage by 0.05 makes it disagree with the payslip lines, so the checksum fails.
  Exec(
      "UPDATE P_HTRX SET NETT_WAGE = NETT_WAGE + 0.05 WHERE EMPCODE = 'E00001' AND "
      "PERIOD = '202406' AND CYCLE = 'E'");
  Preview();
  EXPECT_TRUE(errors_.empty());
  // The error listing is previewed first, and the payslips are still previewed after it.
  EXPECT_EQ(previews_.order, (std::vector<std::string>{"ppReportLog", "ppReport1"}));
  const std::string listing = previews_.dumps["ppReportLog"].str();
  EXPECT_NE(listing.find("\tppDetailBand1\tppDBText1\t"), std::string::npos) << listing;
  EXPECT_NE(listing.find("\tEmployee# E00001 CheckSum Validation failed.Please check the payslip "
                         "details. Nett Wages : "),
            std::string::npos)
      << listing;
  EXPECT_NE(listing.find("ERROR CHECKING LISTING"), std::string::npos);
}

TEST_F(PreviewRunTest, MultiplePeriodsPrintWithoutTheChecksum) {
  Exec(
      "UPDATE P_HTRX SET NETT_WAGE = NETT_WAGE + 0.05 WHERE EMPCODE = 'E00001' AND "
      "PERIOD = '202406' AND CYCLE = 'E'");
  Preview([](TRptParamPaySlip& dialog) {
    // With multiple periods the checksum is skipped, so the same 0.05 difference gives no listing.
    dialog.SetControl("wwCheckBoxMultiplePeriod", "T");
    dialog.SetControl("wwDBComboBox1", "202405");
    dialog.SetControl("wwDBComboBox2", "202406");
  });
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(previews_.order, std::vector<std::string>{"ppReport1"});
  const std::string dump = previews_.dumps["ppReport1"].str();
  // May and June both print, so there are more pages than the 12 employees.
  EXPECT_GT(Pages(dump).size(), 12u);
}

TEST_F(PreviewRunTest, PayslipsFollowTheSortChoice) {
  // The name on each payslip header is the text after the last tab of its ppDBText6 line; with
  // sort choice 1 these must come out in ascending order.
  Preview([](TRptParamPaySlip& dialog) { dialog.SetControl("DBRadioGroupSort", "1"); });
  ASSERT_TRUE(errors_.empty());
  std::vector<std::string> names;
  std::istringstream lines(previews_.dumps["ppReport1"].str());
  for (std::string line; std::getline(lines, line);) {
    if (line.find("\tppHeaderBand2\tppDBText6\t") == std::string::npos) continue;
    names.push_back(line.substr(line.rfind('\t') + 1));
  }
  ASSERT_GT(names.size(), 5u);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

// A database without EMPLOYEE.SURNAME makes the line query fail; the run must end with one error
// that names the column and carries the statement.
TEST(PreviewRunFailure, AFailedLineQueryEndsTheRunWithItsStatementSaved) {
  payslip::testing::TempDir dir;
  std::vector<db::TableSchema> tables = payroll::PayrollTables();
  for (db::TableSchema& table : tables) {
    if (table.name != "EMPLOYEE") continue;
    std::erase_if(table.columns,
                  [](const db::ColumnSchema& column) { return column.name == "SURNAME"; });
  }
  db::CreateDatabase(dir.File("data"), tables, std::string(payroll::kTablePassword), false);
  db::Connection connection;
  connection.connectPath = dir.File("data");
  connection.Open();
  // The tmp folder must exist before ScopedTempFolder is given it.
  std::filesystem::create_directory(dir.File("tmp"));
  ScopedTempFolder temp(dir.File("tmp"));
  data::TFormMsg progress;
  DumpedPreviews previews;

  DialogDriver driver(connection);
  driver.Show([](TRptParamPaySlip& dialog) {
    dialog.SetControl("DBRadioGroupSort", "0");
    dialog.SetControl("wwDBDateTimePicker1", "2024-06-28");
    ui::RunEvent([&] { dialog.ClickControl("s"); });
  });
  const std::vector<std::string> errors = driver.Ui().Texts(Kind::kError);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("SURNAME"), std::string::npos) << errors[0];
  // " SQL : " is 7 characters long, so substr(sql + 7) is the statement that follows the marker.
  const std::size_t sql = errors[0].find(" SQL : ");
  ASSERT_NE(sql, std::string::npos);
  // The failed run previews nothing.
  EXPECT_TRUE(previews.order.empty());
  std::ifstream saved(ErrorSqlPath());
  std::stringstream text;
  text << saved.rdbuf();
  EXPECT_EQ(text.str(), errors[0].substr(sql + 7));
  // PERIODEMPCODE is a column of the line query, so its presence shows the saved statement is that
  // query.
  EXPECT_NE(text.str().find("PERIODEMPCODE"), std::string::npos);
}

}  // namespace
}  // namespace payslip::run
