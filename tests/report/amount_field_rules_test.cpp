/*
 * Tests the rules that turn money sums into payslip texts without a database. The rules covered
 * are mode-based formatting, the year-to-date period window, levy captions, summing a pay code
 * over a window, the CPF rows, the other pay-code rows and blanking of empty line amounts. The CPF
 * row tests share kSums, a lookup that answers from fixed texts, so each case varies only its
 * CpfRowOptions and PayCodeFigures. A pay code's figures take over a row once they are
 * non-default; with empty figures the row falls back to the lookup's sums.
 */
#include "report/amount_field_rules.h"

#include <gtest/gtest.h>

#include <map>

namespace payslip::slip {
namespace {

// Parses a decimal text into Money, so the cases below can write amounts as plain literals such as
// "50.25".
Money M(const char* text) { return Money::Parse(text); }

// A lookup over fixed texts; a column it lacks prints "0.00" as a missing sums row does.
AmountLookup Lookup(std::map<std::string, std::string> texts) {
  // The map is moved into the lambda's capture, so the returned lookup owns its texts after Lookup
  // returns.
  return [texts = std::move(texts)](std::string_view field, std::string_view mode) {
    // The key joins field and mode with a slash, e.g. ("CPFEMPER", "C") becomes "CPFEMPER/C".
    const std::string key = std::string(field) + "/" + std::string(mode);
    const auto it = texts.find(key);
    return it == texts.end() ? std::string("0.00") : it->second;
  };
}

// The figures agree with each other: employer 510.00 plus employee 600.00 gives TOTAL_CPF
// 1,110.00, and 3,060.00 plus 3,600.00 gives 6,660.00 for the year, so a row that shows the total
// is easy to spot.
const AmountLookup kSums = Lookup({
    {"CPF_WAGE/C", "3,000.00"},
    {"CPF_WAGE/Y", "18,000.00"},
    {"CPFEMPER/C", "510.00"},
    {"CPFEMPER/Y", "3,060.00"},
    {"CPFEMPEE/C", "600.00"},
    {"CPFEMPEE/Y", "3,600.00"},
    {"TOTAL_CPF/C", "1,110.00"},
    {"TOTAL_CPF/Y", "6,660.00"},
});

// Modes C and Y group thousands, while C2 does not ("1234.00"). Rounding goes to two places, so
// 11.255 becomes 11.26. CPFEMPEE loses its minus sign (-600 gives 600.00), but CPFEMPER keeps it
// (-510.00).
TEST(AmountLookupFormat, FollowsTheModeAndDropsTheSignOfEmployeeCpfOnly) {
  struct Case {
    const char* field;
    const char* value;
    const char* mode;
    const char* text;
  };
  for (const Case& c : {
           Case{"NETT_WAGE", "1234567.5", "C", "1,234,567.50"},
           Case{"NETT_WAGE", "0", "Y", "0.00"},
           Case{"PAYDAY", "21.5", "C2", "21.50"},
           Case{"PAYDAY", "1234", "C2", "1234.00"},
           Case{"CPFEMPEE", "-600", "C", "600.00"},
           Case{"CPFEMPEE", "-3600.5", "Y", "3,600.50"},
           Case{"CPFEMPER", "-510", "C", "-510.00"},
           Case{"SDF", "11.255", "C", "11.26"},
       }) {
    // Field and mode are streamed so that a failing row names its case.
    EXPECT_EQ(FormatLookupAmount(c.field, M(c.value), c.mode), c.text) << c.field << c.mode;
  }
  // Both "C" and "C2" count as current modes, and only "Y" is checked as not current.
  EXPECT_TRUE(IsCurrentMode("C"));
  EXPECT_TRUE(IsCurrentMode("C2"));
  EXPECT_FALSE(IsCurrentMode("Y"));
}

TEST(YearToDateWindow, RunsFromJanuaryOfTheRowsYear) {
  // The window keeps the row's year and starts at month 01, so "202406" gives 202401 to 202406.
  const PeriodWindow window = YearToDateWindow("202406");
  EXPECT_EQ(window.first, "202401");
  EXPECT_EQ(window.last, "202406");
}

TEST(LevyCaption, GivesLevyClassEmployeesThePayCodesCaption) {
  // A non-levy employee keeps the default caption. A levy-class one gets the last argument, unless
  // the third argument is empty, in which case the caption is blank.
  EXPECT_EQ(LevyCaption("CPFWAGE", false, "LEVY", "Levy Wage"), "CPFWAGE");
  EXPECT_EQ(LevyCaption("CPFWAGE", true, "LEVY", "Levy Wage"), "Levy Wage");
  EXPECT_EQ(LevyCaption("CPFWAGE", true, "", "Levy Wage"), "");
}

TEST(AccumulatePayCodeWindow, AddsTheYearAndTakesTheLastPeriodAsCurrent) {
  // The year sum adds every entry: 100 + 50.25 - 10 = 140.25. Current is only the entry of the
  // period given last, "202403", which is -10.
  const PayCodeSums sums = AccumulatePayCodeWindow(
      {{"202401", M("100")}, {"202402", M("50.25")}, {"202403", M("-10")}}, "202403");
  EXPECT_EQ(sums.ytdSum, M("140.25"));
  EXPECT_EQ(sums.current, M("-10"));
  // With no entry in 202403, the year sum is still 100 and current stays zero.
  const PayCodeSums earlier = AccumulatePayCodeWindow({{"202401", M("100")}}, "202403");
  EXPECT_EQ(earlier.ytdSum, M("100"));
  EXPECT_TRUE(earlier.current.IsZero());
}

// The CPF rows under the CPF option, ER only, casual kinds and the levy class.
struct CpfCase {
  const char* name;
  // These options choose which CPF rows print and which sums fill them. The six texts that follow
  // are the expected employer and employee captions and C/Y amounts.
  CpfRowOptions options;
  const char* erCaption;
  const char* erCurrent;
  const char* erYtd;
  const char* eeCaption;
  const char* eeCurrent;
  const char* eeYtd;
};

TEST(CpfRows, FollowTheCpfOptionRows) {
  // Default figures carry no pay code, so every row here is filled from kSums.
  const PayCodeFigures none;
  for (const CpfCase& c : {
           // The option-first and ER-only cases show the 1,110.00/6,660.00 total and blank the
           // employee row. CASUAL- shows the total only for the current employer amount, CASUAL--
           // zeroes the employee amounts, and plain CASUAL and levy class with sums keep both
           // rows.
           CpfCase{"both",
                   {},
                   "EMPLOYER CPF",
                   "510.00",
                   "3,060.00",
                   "EMPLOYEE CPF",
                   "600.00",
                   "3,600.00"},
           CpfCase{"option first",
                   {.cpfOptionFirst = true},
                   "TOTAL CPF",
                   "1,110.00",
                   "6,660.00",
                   "",
                   "",
                   ""},
           CpfCase{"ER only", {.erOnly = true}, "EMPLOYER CPF", "1,110.00", "6,660.00", "", "", ""},
           CpfCase{"casual kind",
                   {.payrollKind = "CASUAL"},
                   "EMPLOYER CPF",
                   "510.00",
                   "3,060.00",
                   "EMPLOYEE CPF",
                   "600.00",
                   "3,600.00"},
           CpfCase{"kind CASUAL-",
                   {.payrollKind = "CASUAL-"},
                   "EMPLOYER CPF",
                   "1,110.00",
                   "3,060.00",
                   "EMPLOYEE CPF",
                   "600.00",
                   "3,600.00"},
           CpfCase{"kind CASUAL--",
                   {.payrollKind = "CASUAL--"},
                   "EMPLOYER CPF",
                   "510.00",
                   "3,060.00",
                   "EMPLOYEE CPF",
                   "0.00",
                   "0.00"},
           CpfCase{"levy class with CPF",
                   {.levyClass = true},
                   "EMPLOYER CPF",
                   "510.00",
                   "3,060.00",
                   "EMPLOYEE CPF",
                   "600.00",
                   "3,600.00"},
       }) {
    // Names the case in any failure message from the six checks below.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EmployerCpfCaption(c.options, none, kSums), c.erCaption);
    EXPECT_EQ(EmployerCpfAmount(c.options, none, kSums, "C"), c.erCurrent);
    EXPECT_EQ(EmployerCpfAmount(c.options, none, kSums, "Y"), c.erYtd);
    EXPECT_EQ(EmployeeCpfCaption(c.options, none, kSums), c.eeCaption);
    EXPECT_EQ(EmployeeCpfAmount(c.options, none, kSums, "C"), c.eeCurrent);
    EXPECT_EQ(EmployeeCpfAmount(c.options, none, kSums, "Y"), c.eeYtd);
  }
}

TEST(CpfRows, BlankALevyClassEmployeeWithoutCpf) {
  const CpfRowOptions levy{.levyClass = true};
  const PayCodeFigures none;
  const AmountLookup noSums = Lookup({});
  EXPECT_EQ(CpfWageCaption(levy, none), "");
  // The CPF wage row is blank for a levy-class employee even with kSums. The employer and employee
  // rows are blank only when the lookup has no sums.
  EXPECT_EQ(CpfWageAmount(levy, none, kSums, "C"), "");
  EXPECT_EQ(EmployerCpfCaption(levy, none, noSums), "");
  EXPECT_EQ(EmployerCpfAmount(levy, none, noSums, "C"), "");
  EXPECT_EQ(EmployerCpfAmount(levy, none, noSums, "Y"), "");
  EXPECT_EQ(EmployeeCpfCaption(levy, none, noSums), "");
  EXPECT_EQ(EmployeeCpfAmount(levy, none, noSums, "C"), "");
  // Not levy-class: zero amounts print.
  EXPECT_EQ(CpfWageCaption({}, none), "CPFWAGE");
  // Outside the levy class, the missing sums print as 0.00 rather than blank.
  EXPECT_EQ(CpfWageAmount({}, none, noSums, "C"), "0.00");
  EXPECT_EQ(EmployerCpfAmount({}, none, noSums, "C"), "0.00");
  EXPECT_EQ(EmployeeCpfAmount({}, none, noSums, "Y"), "0.00");
}

TEST(CpfRows, TakeThePayCodeFiguresWhenItHasAmountsInTheYear) {
  // The figures are aggregate-initialised with ytdSum first: a year sum of 900 and a current
  // amount of 0, as for amounts only in earlier months.
  PayCodeFigures code{.caption = "Levy Wage", .payCode = "LVW", .sums = {M("900"), M("0")}};
  const CpfRowOptions plain;
  const CpfRowOptions levy{.levyClass = true};
  // Amounts only in earlier months: the current text is the pay code's zero.
  EXPECT_EQ(CpfWageAmount(plain, code, kSums, "C"), "0.00");
  EXPECT_EQ(CpfWageAmount(plain, code, kSums, "Y"), "900.00");
  // The caption stays CPFWAGE unless the employee is levy-class; the pay code's caption is used
  // only then.
  EXPECT_EQ(CpfWageCaption(plain, code), "CPFWAGE");
  EXPECT_EQ(CpfWageCaption(levy, code), "Levy Wage");
  // Once current is non-zero, the employer current text is the pay code's 1,234.50, not kSums'
  // 510.00.
  code.sums.current = M("1234.5");
  EXPECT_EQ(EmployerCpfAmount(plain, code, kSums, "C"), "1,234.50");
  EXPECT_EQ(EmployerCpfCaption(levy, code, kSums), "Levy Wage");
  // Pay code 3 fills the employee row even where the CPF option blanks it.
  const CpfRowOptions first{.cpfOptionFirst = true};
  // Under cpfOptionFirst the employee caption stays blank, but both amounts come from the pay
  // code: 1,234.50 current and 900.00 for the year.
  EXPECT_EQ(EmployeeCpfCaption(first, code, kSums), "");
  EXPECT_EQ(EmployeeCpfAmount(first, code, kSums, "C"), "1,234.50");
  EXPECT_EQ(EmployeeCpfAmount(first, code, kSums, "Y"), "900.00");
}

TEST(OtherRows, ShowThePayCodeAmountsAndCaptionOnlyForLevyClass) {
  const PayCodeFigures empty;
  // Default figures give a blank caption and blank amounts, not "0.00".
  EXPECT_EQ(OtherRowCaption({}, empty), "");
  EXPECT_EQ(OtherRowAmount(empty, "C"), "");
  EXPECT_EQ(OtherRowAmount(empty, "Y"), "");
  const PayCodeFigures code{.caption = "Transport", .payCode = "TPT", .sums = {M("600"), M("50")}};
  // The caption needs the levy class, while the amounts print either way: 50.00 current and 600.00
  // for the year.
  EXPECT_EQ(OtherRowCaption({}, code), "");
  EXPECT_EQ(OtherRowCaption({.levyClass = true}, code), "Transport");
  EXPECT_EQ(OtherRowAmount(code, "C"), "50.00");
  EXPECT_EQ(OtherRowAmount(code, "Y"), "600.00");
}

TEST(LineAmounts, BlankEmptyLinesButKeepTheEmployeeCpfLine) {
  // A zero earnings amount is blanked only when the line has no description; a description such as
  // BASIC PAY keeps 0.00.
  EXPECT_EQ(EarningsLineAmount("0.00", Money(), ""), "");
  EXPECT_EQ(EarningsLineAmount("0.00", Money(), "BASIC PAY"), "0.00");
  EXPECT_EQ(EarningsLineAmount("3,000.00", M("3000"), ""), "3,000.00");
  // A zero deduction is blanked even with a description, except for EMPLOYEE CPF. A non-zero text
  // such as -200.00 is kept as given.
  EXPECT_EQ(DeductionLineAmount("0.00", ""), "");
  EXPECT_EQ(DeductionLineAmount("0.00", "LOAN"), "");
  EXPECT_EQ(DeductionLineAmount("0.00", "EMPLOYEE CPF"), "0.00");
  EXPECT_EQ(DeductionLineAmount("-200.00", "LOAN"), "-200.00");
}

}  // namespace
}  // namespace payslip::slip
