/*
 * Tests the helpers behind leave figures on payslip lines: rounding of amounts, turning hour text
 * into day text, removing control characters, reading figures from a leave ledger and looking up
 * setup descriptions. The LeaveFigures fixture fills an in-memory payroll database with leave
 * years, leave codes and ledger rows for one employee, E1. It then opens three tables indexed on
 * their key fields and asks LeaveFigure for one figure per letter. The expected values come
 * straight from the inserted ledger columns, so changing a row in SetUp changes several tests at
 * once.
 */
#include "lines/leave_helpers.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/db/table.h"
#include "support/payroll_database.h"
#include "util/round_amount.h"

namespace payslip::lines {
namespace {

TEST(RoundAmount, HalfAwayFromZeroThroughTwoDecimalText) {
  EXPECT_DOUBLE_EQ(util::RoundAmount(2.345, 2), 2.35);
  EXPECT_DOUBLE_EQ(util::RoundAmount(-2.345, 2), -2.35);
  EXPECT_DOUBLE_EQ(util::RoundAmount(0.000000001, 2), 0.0);
  EXPECT_DOUBLE_EQ(util::RoundAmount(1.234999, 2), 1.24);
}

// Results are pinned to the character. Numbers come back with two decimals, while empty or blank
// text gives "0" with no decimals. Negative hours keep their sign. 3.9 and 3.93 give different
// results ("0.00" and "0.49"), so any change to the rounding must keep both cases.
TEST(HoursToDays, EightHoursADayInHalves) {
  struct Case {
    const char* hours;
    const char* days;
  };
  const Case cases[] = {{"12", "1.50"},  {"20", "2.50"},   {"7.9", "0.50"},
                        {"3.9", "0.00"}, {"3.93", "0.49"}, {"16", "2.00"},
                        {"", "0"},       {"   ", "0"},     {"-12", "-1.50"}};
  // Streaming c.hours names the failing input in the test output.
  for (const Case& c : cases) EXPECT_EQ(HoursToDays(c.hours), c.days) << c.hours;
}

TEST(HoursToDays, TextThatIsNoNumberIsAnError) {
  // Text that is not a number throws, unlike empty or blank text, which gives "0".
  EXPECT_THROW(HoursToDays("abc"), std::invalid_argument);
}

TEST(StripControlChars, DropsCodesUpToThirty) {
  // Codes 0 to 30 (tab, CR, LF, 0x1e) are dropped, but 0x1f (31) stays, and UTF-8 bytes above 127
  // pass unchanged. The literals are split so that "\x1e" and "\x1f" do not take the hex digits D
  // and E that follow into the escape.
  EXPECT_EQ(StripControlChars("A\tB\r\nC\x1e"
                              "D\x1f"
                              "E"),
            "ABCD\x1f"
            "E");
  EXPECT_EQ(StripControlChars("Tan Ah Kow"), "Tan Ah Kow");
  EXPECT_EQ(StripControlChars("Caf\xc3\xa9"), "Caf\xc3\xa9");
}

// The fixture has two leave years: 2024 with prorate method "M" and 2023 with "A". It has two
// leave codes: AL with budget "A" and ANN with budget "N". The ledger rows all belong to employee
// E1.
class LeaveFigures : public ::testing::Test {
 protected:
  void SetUp() override {
    db_.Insert("LEAVESET", {{"PERIOD", "2024"},
                            {"START_DATE", "2024-01-01"},
                            {"END_DATE", "2024-12-31"},
                            {"PRORATE_METHOD", "M"}});
    db_.Insert("LEAVESET", {{"PERIOD", "2023"},
                            {"START_DATE", "2023-01-01"},
                            {"END_DATE", "2023-12-31"},
                            {"PRORATE_METHOD", "A"}});
    db_.Insert("CODE", {{"CATEGORY", "LEA"}, {"CODE", "AL"}, {"VAR_BUDGET", "A"}});
    db_.Insert("CODE", {{"CATEGORY", "LEA"}, {"CODE", "ANN"}, {"VAR_BUDGET", "N"}});
    // The argument order is year, code, month, then brought forward, entitlement, taken,
    // adjustment, total and balance. So the 2024/AL/06 row is bf 4, entitlement 14, taken 3,
    // adjustment 1, total 18, balance 15.
    Ledger("2024", "AL", "06", "4", "14", "3", "1", "18", "15");
    Ledger("2024", "AL", "12", "4", "14", "9", "1", "18", "9");
    Ledger("2024", "AL", "01", "4", "14", "2", "1", "18", "16");
    Ledger("2023", "AL", "12", "0", "14", "5", "0", "14", "9");
    // Anniversary years of ANN: hired in March.
    Ledger("2023", "ANN", "12", "1", "10", "6", "0", "11", "5");
    // The tables are opened only after every insert. SetupValue's test shows that a closed table
    // yields only fallbacks.
    for (db::Table* table : {&years_, &codes_, &ledger_}) table->Open();
  }

  void Ledger(const char* year, const char* code, const char* month, const char* bf,
              const char* entitle, const char* take, const char* adjust, const char* total,
              const char* balance) {
    // FIN_PERIOD and YEAR both take `year`, and EMPCODE is always E1.
    db_.Insert("EMP_LVTX", {{"FIN_PERIOD", year},
                            {"EMPCODE", "E1"},
                            {"LEAVE_CODE", code},
                            {"YEAR", year},
                            {"MONTH", month},
                            {"TXBF", bf},
                            {"TXENTITLE", entitle},
                            {"TXTAKE", take},
                            {"TXADJU", adjust},
                            {"TXTOTAL", total},
                            {"TXBALANCE", balance}});
  }

  double Figure(const std::string& code, const std::string& period, char letter,
                const std::string& profile = {}, std::optional<Date> hired = {}) {
    // The request carries the fixed employee E1 and the fixed "S1", plus the optional hire date,
    // the letter and the profile. The figure is read back as a double.
    LeaveFigureRequest request{"E1", code, period, "S1", hired, letter, profile};
    return LeaveFigure(years_, codes_, ledger_, request).ToDouble();
  }

  testing::PayrollDatabase db_;
  db::Table years_{db_.Connection(), "LEAVESET"};
  db::Table codes_{db_.Connection(), "CODE"};
  db::Table ledger_{db_.Connection(), "EMP_LVTX"};

 private:
  // Init is declared after the three tables, and members are initialised in declaration order. So
  // its constructor runs once the tables exist and before SetUp, giving each one its name and
  // index fields. The ledger index order is the key order that the January test depends on.
  struct Init {
    explicit Init(LeaveFigures& f) {
      f.years_.tableName = "LEAVESET";
      f.years_.SetIndexFieldNames("PERIOD");
      f.codes_.tableName = "CODE";
      f.codes_.SetIndexFieldNames("CATEGORY;CODE");
      f.ledger_.tableName = "EMP_LVTX";
      f.ledger_.SetIndexFieldNames("FIN_PERIOD;EMPCODE;LEAVE_CODE;YEAR;MONTH");
    }
  } init_{*this};
};

TEST_F(LeaveFigures, LettersOfTheLedgerRow) {
  struct Case {
    char letter;
    double figure;
  };
  // Against the 2024/AL/06 row: A is the adjustment 1, C, F and X the 3 taken, E the entitlement
  // 14, T the total 18 and Z the balance 15. Y and B involve 9, a value found only in the month 12
  // row. An unknown letter Q gives 0.
  const Case cases[] = {{'A', 1},  {'B', 14 - 9}, {'C', 3}, {'E', 14}, {'F', 3},
                        {'T', 18}, {'X', 3},      {'Y', 9}, {'Z', 15}, {'Q', 0}};
  for (const Case& c : cases) EXPECT_EQ(Figure("AL", "202406", c.letter), c.figure) << c.letter;
}

TEST_F(LeaveFigures, TakenOfJanuaryLessTheRowBefore) {
  // The row before 2024/AL/01 in key order is the last row of 2023: ANN month 12,
  // 6 taken (another leave code: the key order decides, not the meaning).
  EXPECT_EQ(Figure("AL", "202401", 'C'), 2 - 6);
  // Only January subtracts the preceding row. June's C stays at its own 3 even though the month 01
  // row, with 2 taken, precedes it in key order.
  EXPECT_EQ(Figure("AL", "202406", 'C'), 3);
}

TEST_F(LeaveFigures, EmptyPeriodOrNoLeaveYearGivesZero) {
  // An empty period gives 0, and so does every letter for 2022, which has no LEAVESET row.
  EXPECT_EQ(Figure("AL", "", 'Z'), 0);
  for (char letter : {'A', 'F', 'T', 'X', 'Z'}) EXPECT_EQ(Figure("AL", "202206", letter), 0);
}

TEST_F(LeaveFigures, AnniversaryYearOfAnEmployeeHiredInMarch) {
  // Method "M" of 2024 and a code whose budget is not "A": the rule applies, and
  // February lies before the anniversary, so the leave year is 2023, month 12.
  const Date hired{std::chrono::year{2019}, std::chrono::month{3}, std::chrono::day{15}};
  // Z reads the balance 5 and E the entitlement 10 of the 2023 ANN month 12 row.
  EXPECT_EQ(Figure("ANN", "202402", 'Z', {}, hired), 5);
  EXPECT_EQ(Figure("ANN", "202402", 'E', {}, hired), 10);
  // The rule does not apply to AL (budget "A" under method "M").
  EXPECT_EQ(Figure("AL", "202406", 'Z', {}, hired), 15);
}

TEST_F(LeaveFigures, LumbroReadsMonthTwelveAndCAsE) {
  // With this profile, Z takes the month 12 balance 9 instead of June's 15, and C returns the
  // entitlement 14, as E would.
  EXPECT_EQ(Figure("AL", "202406", 'Z', "LUMBRO"), 9);
  EXPECT_EQ(Figure("AL", "202406", 'C', "LUMBRO"), 14);
}

TEST_F(LeaveFigures, RaskinGivesDays) {
  // 18 hours: 2.25 days, cut to 2.
  EXPECT_EQ(Figure("AL", "202406", 'T', "RASKIN"), 2);
  // 14 hours: 1.75 days, to 1.5.
  EXPECT_EQ(Figure("AL", "202406", 'E', "RASKIN"), 1.5);
}

// SetupValue returns the named column of the row keyed by year and code. It returns the code
// itself when the table is closed or no row matches.
TEST_F(LeaveFigures, SetupValueFallsBackToTheCode) {
  db_.Insert("PPARA_RD", {{"YEAR", "2024"}, {"RESTDAY_TYPE", "RD1"}, {"RD_DESC", "Rest day"}});
  db::Table setup(db_.Connection(), "PPARA_RD");
  setup.tableName = "PPARA_RD";
  setup.SetIndexFieldNames("YEAR;RESTDAY_TYPE");
  EXPECT_EQ(SetupValue(setup, "2024", "RD1", "RD_DESC"), "RD1");  // closed
  setup.Open();
  EXPECT_EQ(SetupValue(setup, "2024", "RD1", "RD_DESC"), "Rest day");
  EXPECT_EQ(SetupValue(setup, "2024", "RD9", "RD_DESC"), "RD9");
}

}  // namespace
}  // namespace payslip::lines
