/*
 * Tests ChecksumValidation, which compares what each employee's payslip lines pay out with the
 * nett wages of the payroll headers for the chosen cycles. The fixture sends every preview to a
 * CountingPreview, so listing reports are recorded by name and page count and never shown.
 * Validate runs the check, prints the listing and returns the number of employees that differ. The
 * tests cover the log rows written for each difference, which cycles the header sums include,
 * skipping when PAYSLIP lacks the benefit columns, the statement text, and the decimal format used
 * in messages.
 */
#include "run/checksum_validation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "payroll/payroll_tables.h"
#include "payroll/table_password.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/scripted_ui.h"
#include "support/payroll_database.h"
#include "support/temp_dir.h"

namespace payslip::run {
namespace {

// A screen preview that only counts what it was given.
class CountingPreview final : public report::PreviewDevice {
 public:
  // Holds a reference to the fixture's counter, so the fixture must outlive every preview the
  // factory creates.
  explicit CountingPreview(int& pages) : pages_(pages) {}
  std::string Location() const override { return "counted"; }
  void PrintPage(const report::Page&) override { ++pages_; }

 private:
  int& pages_;
};

class ChecksumTest : public ::testing::Test {
 protected:
  ChecksumTest() {
    // The factory is process-wide. The destructor resets it so that later tests never call into
    // this fixture's members after the fixture is gone.
    report::SetPreviewDeviceFactory([this](report::Report& report) {
      reports_.push_back(report.Name());
      return std::make_unique<CountingPreview>(pages_);
    });
    options_.userId = "ADMIN";
    // End-month cycle "E" is the default here; the cycle test replaces it case by case.
    options_.cycles = payroll::CycleChoice::FromIndex(payroll::kCycleEndMonth, "E");
  }
  ~ChecksumTest() override { report::SetPreviewDeviceFactory({}); }

  // A payslip line of ADMIN: earnings, signed deduction and the benefit repeats.
  void AddLine(const std::string& employee, const std::string& amt1, const std::string& amt2,
               const std::string& amt7 = "0", const std::string& amt8 = "0",
               const std::string& user = "ADMIN") {
    database_.Insert("PAYSLIP", {{"USERID", user},
                                 {"PERIOD", "202406"},
                                 {"CYCLE", "E"},
                                 {"EMP_NO", employee},
                                 {"PRTLINE", "A00"},
                                 {"AMT1", amt1},
                                 {"AMT2", amt2},
                                 {"AMT7", amt7},
                                 {"AMT8", amt8}});
  }
  void AddHeader(const std::string& employee, const std::string& cycle, const std::string& nett) {
    database_.Insert(
        "P_HTRX",
        {{"PERIOD", "202406"}, {"CYCLE", cycle}, {"EMPCODE", employee}, {"NETT_WAGE", nett}});
  }
  std::vector<std::string> Log(const std::string& user = "ADMIN") {
    db::Query rows(database_.Connection(), "log");
    rows.sql.Add("SELECT MSG FROM ERRORLOG WHERE USERID=:USERID");
    rows.ParamByName("USERID").SetText(user);
    std::vector<std::string> messages;
    for (rows.Open(); !rows.Eof(); rows.Next()) {
      messages.push_back(rows.FieldByName("MSG").AsText());
    }
    return messages;
  }
  // Run must succeed. PrintListing is called even when nothing differs, and the first test then
  // expects no report.
  int Validate() {
    ChecksumValidation validation(database_.Connection(), options_);
    EXPECT_TRUE(validation.Run());
    validation.PrintListing();
    return validation.Differences();
  }

  payslip::testing::PayrollDatabase database_;
  ui::ScriptedUi ui_;
  ui::ScopedUi scoped_{ui_};
  ChecksumOptions options_;
  std::vector<std::string> reports_;
  int pages_ = 0;
};

TEST_F(ChecksumTest, LinesThatAddUpLeaveNoLogAndNoListing) {
  // Because Log() is empty afterwards, a run removes its own user's earlier rows even when it
  // finds no difference.
  database_.Insert("ERRORLOG", {{"USERID", "ADMIN"}, {"MSG", "an earlier validation"}});
  AddLine("E1", "3000", "-600");
  AddLine("E1", "150", "-200");
  AddLine("E1", "80", "0", "80");  // a benefit repeated in AMT7 is not paid out
  // 3000 - 600 + 150 - 200 = 2350. The third line's 80 in AMT1 is cancelled by the same 80 in
  // AMT7, so the lines match this header.
  AddHeader("E1", "E", "2350");
  EXPECT_EQ(Validate(), 0);
  EXPECT_TRUE(Log().empty());
  EXPECT_TRUE(reports_.empty());
}

TEST_F(ChecksumTest, ADifferenceIsLoggedWithBothFiguresAndListed) {
  // This row belongs to another user and must survive, so the clearing is limited to the run's
  // user.
  database_.Insert("ERRORLOG", {{"USERID", "CLERK"}, {"MSG", "another user's row"}});
  // The lines pay 1334.5 - 100 = 1234.5 against a nett of 1234.55, and a five-cent gap still
  // counts. E2 matches, so the count is 1.
  AddLine("E1", "1334.5", "-100");
  AddHeader("E1", "E", "1234.55");
  AddLine("E2", "500", "0");
  AddHeader("E2", "E", "500");
  EXPECT_EQ(Validate(), 1);
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "Employee# E1 CheckSum Validation failed.Please check the payslip "
                       "details. Nett Wages : 1234.55 Value 1234.5"}));
  EXPECT_EQ(Log("CLERK"), (std::vector<std::string>{"another user's row"}));
  // One listing report, printed on one page.
  EXPECT_EQ(reports_, (std::vector<std::string>{"ppReportLog"}));
  EXPECT_EQ(pages_, 1);
}

TEST_F(ChecksumTest, AnEmployeeWithoutHeadersIsNamedWithNettWagesZero) {
  // E9 has no header, so the nett it is compared with is 0.
  AddLine("E9", "10", "0");
  EXPECT_EQ(Validate(), 1);
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "Employee# E9 CheckSum Validation failed.Please check the payslip "
                       "details. Nett Wages : 0 Value 10"}));
}

TEST_F(ChecksumTest, ComparesWithExactlyTheCyclesTheBuildSelected) {
  struct Case {
    const char* name;
    int index;
    const char* ticked;
    bool midMonthAdvance;
    const char* lines;  // what the lines pay out
    int differences;
  };
  const Case cases[] = {
      {"ticked week boxes count", payroll::kCycleEndMonth, "13", false, "1750", 0},
      {"unticked weeks do not", payroll::kCycleEndMonth, "", false, "1500", 0},
      {"a claim choice with a ticked bonus", payroll::kCycleClaim1, "B", false, "90", 0},
      {"mid and end month", payroll::kCycleMidAndEnd, "", false, "2000", 0},
      {"mid month advance leaves the advance out", payroll::kCycleMidAndEnd, "", true, "1500", 0},
      {"a week choice without its box is still the week", payroll::kCycleWeek1 + 2, "", false,
       "200", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh database, so one case's headers and lines never add into another's
    // sums.
    payslip::testing::PayrollDatabase database;
    auto add = [&](const char* cycle, const char* nett) {
      database.Insert(
          "P_HTRX",
          {{"PERIOD", "202406"}, {"CYCLE", cycle}, {"EMPCODE", "E1"}, {"NETT_WAGE", nett}});
    };
    // The amounts per cycle are distinct, so each expected total shows which cycles were included.
    // Ticked boxes 1 and 3 give 1500 + 100 + 150 = 1750. The claim choice with B ticked gives 40 +
    // 50 = 90. Mid and end gives 500 + 1500 = 2000. The mid-month advance drops M's 500.
    add("M", "500");
    add("E", "1500");
    add("1", "100");
    add("3", "150");
    add("B", "40");
    add("C", "50");
    database.Insert("PAYSLIP", {{"USERID", "ADMIN"},
                                {"PERIOD", "202406"},
                                {"EMP_NO", "E1"},
                                {"PRTLINE", "A00"},
                                {"AMT1", c.lines}});
    // Copying the fixture options keeps the user ADMIN; only the cycle choice and the advance flag
    // change.
    ChecksumOptions options = options_;
    options.cycles = payroll::CycleChoice::FromIndex(c.index, "E", c.ticked);
    options.printMidMonthAdvance = c.midMonthAdvance;
    ChecksumValidation validation(database.Connection(), options);
    EXPECT_TRUE(validation.Run());
    EXPECT_EQ(validation.Differences(), c.differences);
  }
}

// PAYSLIP is created without AMT7 and AMT8. Run then returns false, counts nothing and leaves the
// existing ERRORLOG row in place.
TEST(ChecksumWithoutBenefitColumns, IsSkippedAndLeavesTheLogAlone) {
  payslip::testing::TempDir dir;
  std::vector<db::TableSchema> tables = payroll::PayrollTables();
  for (db::TableSchema& table : tables) {
    if (table.name != "PAYSLIP") continue;
    std::erase_if(table.columns, [](const db::ColumnSchema& column) {
      return column.name == "AMT7" || column.name == "AMT8";
    });
  }
  db::CreateDatabase(dir.File("data"), tables, std::string(payroll::kTablePassword), false);
  db::Connection connection;
  connection.connectPath = dir.File("data");
  connection.Open();
  db::Query add(connection, "add");
  add.sql.Add("INSERT INTO ERRORLOG (USERID,MSG) VALUES ('ADMIN','kept')");
  add.ExecSQL();
  ChecksumOptions options;
  options.userId = "ADMIN";
  ChecksumValidation validation(connection, options);
  EXPECT_FALSE(validation.Run());
  EXPECT_EQ(validation.Differences(), 0);
  db::Query count(connection, "count");
  count.sql.Add("SELECT COUNT(*) AS N FROM ERRORLOG");
  count.Open();
  // The count covers the whole table, so the single row inserted above is still the only row.
  EXPECT_EQ(count.FieldByName("N").AsInteger(), 1);
}

// The statements bind the user as a parameter and quote the ticked box as cycle '2'. The absence
// of "202" shows that no literal period is built into the text.
TEST(ChecksumStatements, BindTheUserAndNameNoPeriod) {
  const payroll::CycleChoice cycles =
      payroll::CycleChoice::FromIndex(payroll::kCycleEndMonth, "E", "2");
  std::string text;
  for (const std::string& line : ChecksumValidation::NettWageLines(cycles)) text += line + "\n";
  EXPECT_NE(text.find("USERID=:USERID"), std::string::npos);
  EXPECT_NE(text.find("= '2'"), std::string::npos);
  EXPECT_EQ(text.find("202"), std::string::npos);
}

// PlainDecimal prints the shortest form: no trailing zeros, no point for whole numbers, "0" for an
// empty Money, and as many places as the value needs (four for 0.0125).
TEST(PlainDecimal, DropsTrailingZeros) {
  EXPECT_EQ(PlainDecimal(Money::Parse("1234.5")), "1234.5");
  EXPECT_EQ(PlainDecimal(Money::Parse("1234.55")), "1234.55");
  EXPECT_EQ(PlainDecimal(Money::Parse("12")), "12");
  EXPECT_EQ(PlainDecimal(Money::Parse("-0.5")), "-0.5");
  EXPECT_EQ(PlainDecimal(Money()), "0");
  EXPECT_EQ(PlainDecimal(Money::Parse("0.0125")), "0.0125");
}

}  // namespace
}  // namespace payslip::run
