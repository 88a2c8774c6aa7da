/*
 * Checks the earnings side (DESC1/AMT1) of payslip lines and the rate, day and hour columns beside
 * it. It covers the A00 basic line, J allowance lines with grouping, N/A and benefits on J99, and
 * weekly-cycle O lines. It also covers casual-payroll A lines, MVC breakdown lines, and a
 * non-payable allowance line under a client profile. The fixture gives E0001 BASIC 3000 and CPF
 * -600 in the end-month cycle. Allowance writes P_DTRXAW rows directly, so any column can be set,
 * and Earnings drops the Z filler lines before comparing.
 */
#include "lines/earnings_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "lines/line_fixture.h"

namespace payslip::lines::testing {
namespace {

class EarningsLines : public LineBuildTest {
 protected:
  void SetUp() override {
    AddEmployee("E0001");
    AddHeader("E0001", {{"BASIC", "3000"}, {"CPFEMPEE", "-600"}});
  }
  // The extra values in `more` are set after the code and amount, so they can add columns such as
  // FREQUENCY, RATE or BASE_WAGE to the row.
  void Allowance(const std::string& code, const std::string& amount, Values more = {},
                 const std::string& cycle = "E") {
    std::vector<std::pair<std::string, std::string>> values = {{"ALLW_DED_CODE", code},
                                                               {"AMOUNT", amount}};
    values.insert(values.end(), more.begin(), more.end());
    db::Table data(db_.Connection(), "P_DTRXAW");
    data.tableName = "P_DTRXAW";
    data.EnableEncryption("KWELD7384");
    data.Open();
    data.Append();
    data.FieldByName("PERIOD").SetText(kPeriod);
    data.FieldByName("CYCLE").SetText(cycle);
    data.FieldByName("EMPCODE").SetText("E0001");
    for (const auto& [field, value] : values) data.FieldByName(field).SetText(value);
    data.Post();
  }
  std::vector<Line> Earnings() {
    std::vector<Line> lines;
    for (const Line& line : Lines("E0001")) {
      if (line.prtline[0] != 'Z') lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(EarningsLines, SalariedBasicLine) {
  // An EMPSERV row with no values must not change E0001's line.
  db_.Insert("EMPSERV", {});  // unrelated row of nobody
  Build();
  EXPECT_EQ(Earnings(), (std::vector<Line>{{"A00", "", "3000.00", "EMPLOYEE CPF", "-600.00"}}));
  // AMT3 holds the salary unformatted, RATE1 stays empty for a salaried employee, and TYPE1 reads
  // "O".
  EXPECT_EQ(Column("E0001", "A00", "AMT3"), "3000");
  EXPECT_EQ(Column("E0001", "A00", "RATE1"), "");
  EXPECT_EQ(Column("E0001", "A00", "TYPE1"), "O");
}

// E0002 is hourly ("H") with no CPF, so A00 has no CPF text. HOURS comes from PAYDAY (80) and
// RATE1 from HOURLY_RATE (10).
TEST_F(EarningsLines, NoYearToDateCpfNoCpfText) {
  AddEmployee("E0002", "H");
  AddHeader("E0002", {{"BASIC", "800"}, {"PAYDAY", "80"}, {"HOURLY_RATE", "10"}});
  Build();
  EXPECT_EQ(Lines("E0002").front(), (Line{"A00", "", "800.00", "", ""}));
  EXPECT_EQ(Column("E0002", "A00", "HOURS"), "80");
  EXPECT_EQ(Column("E0002", "A00", "RATE1"), "10");
}

// MEAL 40 and SNACK 10 both belong to GRP and merge into one FOOD ALLOWANCE line of 50.00 with no
// days or rate. A code with no setup prints as "N/A", and the zero entry is left out. The CAR
// benefit goes to J99, and cycle 3's weekly bonus becomes O01 with " - WK3" appended.
TEST_F(EarningsLines, AllowanceShapes) {
  AddAllowanceCode("TRANS", "TRANSPORT", {{"IS_FUND", "A"}});
  AddAllowanceCode("MEAL", "MEAL", {{"groupcode", "GRP"}});
  AddAllowanceCode("SNACK", "SNACK", {{"groupcode", "GRP"}});
  AddAllowanceCode("GRP", "FOOD ALLOWANCE", {{"IS_FUND", "O"}});
  AddAllowanceCode("CAR", "CAR BENEFIT", {{"IS_ABSENT", "X"}});
  AddAllowanceCode("WK", "WEEKLY BONUS");
  Allowance("TRANS", "100", {{"FREQUENCY", "20"}, {"RATE", "5"}});
  Allowance("MEAL", "40", {{"FREQUENCY", "4"}, {"RATE", "10"}});
  Allowance("SNACK", "10");
  Allowance("CAR", "500");
  Allowance("NOSETUP", "7");
  Allowance("ZERO", "0");
  Allowance("WK", "30", {}, "3");
  AddHeader("E0001", {{"TOTAL_ALLOWANCE", "30"}}, "3");
  // The third argument adds weekly cycle "3" to the end-month choice, which is what brings in the
  // O line.
  options_.cycles = payroll::CycleChoice::FromIndex(payroll::kCycleEndMonth, "E", "3");
  Build();
  const std::vector<Line> expected = {
      {"A00", "", "3000.00", "EMPLOYEE CPF", "-600.00"},
      {"J01", "FOOD ALLOWANCE", "50.00", "", ""},
      {"J02", "N/A", "7.00", "", ""},
      {"J03", "TRANSPORT", "100.00", "", ""},
      {"J99", "CAR BENEFIT", "500.00", "", ""},
      {"O01", "WEEKLY BONUS - WK3", "30.00", "", ""},
  };
  EXPECT_EQ(Earnings(), expected);
  EXPECT_EQ(Column("E0001", "J03", "DAYS"), "20");
  // RATE1 is padded to a fixed width ("  5.00"), and TYPE1 carries TRANSPORT's IS_FUND value "A".
  EXPECT_EQ(Column("E0001", "J03", "RATE1"), "  5.00");
  EXPECT_EQ(Column("E0001", "J03", "TYPE1"), "A");
  EXPECT_EQ(Column("E0001", "J01", "DAYS"), "");
  EXPECT_EQ(Column("E0001", "J01", "RATE1"), "");
  // The benefit line also records its amount in AMT7.
  EXPECT_EQ(Column("E0001", "J99", "AMT7"), "500");
}

// Excluding benefits removes the CAR line entirely. printZeroAmount keeps the zero allowance's
// line, but its amount column stays blank.
TEST_F(EarningsLines, BenefitsExcludedAndZeroAmountsPrinted) {
  AddAllowanceCode("CAR", "CAR BENEFIT", {{"IS_ABSENT", "X"}});
  AddAllowanceCode("ZERO", "NIL ALLOWANCE");
  Allowance("CAR", "500");
  Allowance("ZERO", "0");
  options_.excludeBenefits = true;
  options_.printZeroAmount = true;
  Build();
  EXPECT_EQ(Earnings(), (std::vector<Line>{{"A00", "", "3000.00", "EMPLOYEE CPF", "-600.00"},
                                           {"J01", "NIL ALLOWANCE", "", "", ""}}));
}

// A weekly-cycle benefit takes O99 with the WK3 suffix. A BASE_WAGE of 1234.5 is appended to the
// description as "( 1,234.50 )", with a thousands separator.
TEST_F(EarningsLines, WeeklyBenefitAndBaseWage) {
  AddAllowanceCode("CAR", "CAR BENEFIT", {{"IS_ABSENT", "X"}});
  AddAllowanceCode("SITE", "SITE ALLOWANCE");
  Allowance("CAR", "60", {}, "3");
  Allowance("SITE", "25", {{"BASE_WAGE", "1234.5"}});
  AddHeader("E0001", {{"BASIC", "10"}}, "3");
  options_.cycles = payroll::CycleChoice::FromIndex(payroll::kCycleEndMonth, "E", "3");
  Build();
  EXPECT_EQ(Column("E0001", "O99", "DESC1"), "CAR BENEFIT - WK3");
  EXPECT_EQ(Column("E0001", "J01", "DESC1"), "SITE ALLOWANCE ( 1,234.50 )");
}

// The NORATEAMT setting in CUSTOM blanks DAYS and RATE1 while AMT1 keeps the amount.
TEST_F(EarningsLines, NoRateAmountLeavesAmountsOnly) {
  db_.Insert("CUSTOM",
             {{"MODULE", "PAYSLIP"}, {"PARAMETER", "NORATEAMT"}, {"PARAMETER_VALUE", "NORATEAMT"}});
  AddAllowanceCode("TRANS", "TRANSPORT");
  Allowance("TRANS", "100", {{"FREQUENCY", "20"}, {"RATE", "5"}});
  Build();
  EXPECT_EQ(Column("E0001", "J01", "DAYS"), "");
  EXPECT_EQ(Column("E0001", "J01", "RATE1"), "");
  EXPECT_EQ(Column("E0001", "J01", "AMT1"), "100");
}

// A leave detail row with the same code supplies DAYS (3) and a two-decimal RATE1 (100.00) for the
// allowance line.
TEST_F(EarningsLines, LeaveDetailGivesDaysAndRate) {
  AddAllowanceCode("ENCASH", "LEAVE ENCASHMENT");
  Allowance("ENCASH", "300");
  AddDetail("P_DTRXLV", "E0001",
            {{"ALLW_DED_CODE", "ENCASH"}, {"DAY", "3"}, {"DAILYRATE", "100"}, {"DAILYAMT", "300"}});
  Build();
  EXPECT_EQ(Column("E0001", "J01", "DAYS"), "3");
  EXPECT_EQ(Column("E0001", "J01", "RATE1"), "100.00");
}

// Eight end-month casual rows with rate i, 10 hours and amount 10·i each become one A line,
// numbered from A03: rate 2 is A04 and rate 8 is A010. The returned order puts A010 before A03.
// The CPF sits on A03, and the mid-month row is absent because only end-month is built.
TEST_F(EarningsLines, CasualPayroll) {
  options_.payrollKind = "CASUAL";
  for (int i = 1; i <= 8; ++i) {
    db_.Insert("CASUAL", {{"EMPCODE", "E0001"},
                          {"PERIOD", kPeriod},
                          {"CYCLE", "E"},
                          {"RATE", std::to_string(i)},
                          {"HOUR", "10"},
                          {"AMOUNT", std::to_string(10 * i)}});
  }
  db_.Insert("CASUAL", {{"EMPCODE", "E0001"},
                        {"PERIOD", kPeriod},
                        {"CYCLE", "M"},
                        {"RATE", "9"},
                        {"HOUR", "1"},
                        {"AMOUNT", "9"}});
  Build();
  const std::vector<Line> lines = Earnings();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], (Line{"A010", "BASIC WAGES", "80.00", "", ""}));
  EXPECT_EQ(lines[1], (Line{"A03", "BASIC WAGES", "10.00", "EMPLOYEE CPF", "-600.00"}));
  EXPECT_EQ(lines[7].prtline, "A09");
  EXPECT_EQ(Column("E0001", "A04", "RATE1"), "2.00");
  EXPECT_EQ(Column("E0001", "A04", "HOURS"), "10");
}

TEST_F(EarningsLines, MvcOptions) {
  struct Case {
    int option;
    std::vector<Line> lines;
    std::string rate;
  };
  // NVCMAX 10 supplies the 10.00% and NVC 150 the A01 rate; kMvcPercent leaves RATE1 empty, and
  // kMvcNone writes no A01 at all.
  const std::vector<Case> cases = {
      {kMvcPlain, {{"A01", "INCLUDING MVC", "", "", ""}}, "150.00"},
      {kMvcBasic, {{"A01", "  - MVC", "", "", ""}, {"A02", "  - Base Wage", "", "", ""}}, "150.00"},
      {kMvcBasicPercent,
       {{"A01", "  - MVC  ( 10.00% )", "", "", ""}, {"A02", "  - Base Wage", "", "", ""}},
       "150.00"},
      {kMvcPercent, {{"A01", "INCLUSIVE OF 10.00% MVC", "", "", ""}, {"A02", "", "", "", ""}}, ""},
      {kMvcNone, {}, "<no line>"},
  };
  db::Query service(db_.Connection(), "s");
  service.sql.Add("UPDATE EMPSERV SET NVCMAX = 10");
  service.EnableEncryption("KWELD7384");
  service.ExecSQL();
  db::Query header(db_.Connection(), "h");
  header.sql.Add("UPDATE P_HTRX SET NVC = 150, BASICNVC = 2850");
  header.EnableEncryption("KWELD7384");
  header.ExecSQL();
  for (const Case& c : cases) {
    options_.mvcOption = c.option;
    Build();
    std::vector<Line> lines = Earnings();
    // A00 is the same in every case, so only the MVC lines are compared.
    lines.erase(lines.begin());  // A00
    EXPECT_EQ(lines, c.lines) << c.option;
    EXPECT_EQ(Column("E0001", "A01", "RATE1"), c.rate) << c.option;
    if (c.option == kMvcBasic) {
      // With the basic breakdown, A02 carries BASICNVC as its rate.
      EXPECT_EQ(Column("E0001", "A02", "RATE1"), "2850.00");
    }
  }
}

// With client profile 2 set, A00 is labelled "Payable Allowance" and A02 "Non Payable Allowance".
// A02's DAYS is the TABLE_REF2 value for the employee and period, rounded to cents and
// width-padded: 21.3333 gives " 21.33", and a missing row gives "  0.00".
TEST_F(EarningsLines, NonPayableLineTakesTheDayCountOfThePeriod) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> dayCounts;  // period, value of E0001
    std::string days;
  };
  const std::vector<Case> cases = {
      {"whole days", {{kPeriod, "22"}}, " 22.00"},
      {"fraction rounded to cents", {{kPeriod, "21.3333"}}, " 21.33"},
      {"other period only", {{"202405", "19"}}, "  0.00"},
      {"no row", {}, "  0.00"},
  };
  options_.clientProfile2 = "KLB";
  for (const Case& c : cases) {
    db::Query clear(db_.Connection(), "clear");
    // TABLE_REF2 is emptied before each case so earlier cases' rows cannot leak in.
    clear.sql.Add("DELETE FROM TABLE_REF2");
    clear.ExecSQL();
    for (const auto& [period, value] : c.dayCounts) {
      db_.Insert("TABLE_REF2", {{"EMP_NO", "E0001"}, {"PERIOD", period}, {"VALUE", value}});
    }
    Build();
    EXPECT_EQ(Earnings(),
              (std::vector<Line>{{"A00", "Payable Allowance", "3000.00", "EMPLOYEE CPF", "-600.00"},
                                 {"A02", "Non Payable Allowance", "", "", ""}}))
        << c.name;
    EXPECT_EQ(Column("E0001", "A02", "DAYS"), c.days) << c.name;
  }
}

// A00 sums both cycles (3000 + 1000 = 4000.00) while the CPF stays -600 from E alone. A02 is
// written once per employee, and each employee takes its own day count, with E0002 having none.
TEST_F(EarningsLines, NonPayableLineOncePerEmployeeWithItsOwnDays) {
  options_.clientProfile2 = "KLB";
  options_.cycles = payroll::CycleChoice::FromIndex(payroll::kCycleMidAndEnd, "E");
  AddHeader("E0001", {{"BASIC", "1000"}}, "M");
  AddEmployee("E0002");
  AddHeader("E0002", {{"BASIC", "2000"}});
  AddEmployee("E0003");
  AddHeader("E0003", {{"BASIC", "2500"}});
  db_.Insert("TABLE_REF2", {{"EMP_NO", "E0003"}, {"PERIOD", kPeriod}, {"VALUE", "18"}});
  db_.Insert("TABLE_REF2", {{"EMP_NO", "E0001"}, {"PERIOD", kPeriod}, {"VALUE", "26"}});
  Build();
  EXPECT_EQ(Earnings(),
            (std::vector<Line>{{"A00", "Payable Allowance", "4000.00", "EMPLOYEE CPF", "-600.00"},
                               {"A02", "Non Payable Allowance", "", "", ""}}));
  // Written with the employee's first row: E sorts before M.
  EXPECT_EQ(Column("E0001", "A02", "CYCLE"), "E");
  EXPECT_EQ(Column("E0001", "A02", "DAYS"), " 26.00");
  EXPECT_EQ(Column("E0002", "A02", "DAYS"), "  0.00");
  EXPECT_EQ(Column("E0003", "A02", "DAYS"), " 18.00");
}

// Without the profile, a TABLE_REF2 row adds no A02 line and no "Payable Allowance" label.
TEST_F(EarningsLines, NoNonPayableLineWithoutTheProfile) {
  db_.Insert("TABLE_REF2", {{"EMP_NO", "E0001"}, {"PERIOD", kPeriod}, {"VALUE", "22"}});
  Build();
  EXPECT_EQ(Earnings(), (std::vector<Line>{{"A00", "", "3000.00", "EMPLOYEE CPF", "-600.00"}}));
}

TEST_F(EarningsLines, CasualLinesByDepartmentForTheHostClient) {
  struct Case {
    std::string hostClientCode;
    // Sorted by description and amount: the order of groups within an employee is not
    // fixed, only that the first line written carries the employee CPF.
    std::vector<Line> lines;
    std::vector<std::string> prtlines;
  };
  // With the host client code, lines split by department and rate: BAR keeps 30 and 24 apart, and
  // an empty department gives empty text. With any other code, rows merge by rate under BASIC
  // WAGES: KITCHEN 50 plus BAR 30 at rate 10 gives 80. The mid-month KITCHEN row is never counted.
  const std::vector<Case> cases = {
      {"HOLMGARTH",
       {{"", "", "7.00", "", ""},
        {"", "BAR", "24.00", "", ""},
        {"", "BAR", "30.00", "", ""},
        {"", "KITCHEN", "50.00", "", ""}},
       {"A03", "A04", "A05", "A06"}},
      {"OTHER",
       {{"", "BASIC WAGES", "7.00", "", ""},
        {"", "BASIC WAGES", "24.00", "", ""},
        {"", "BASIC WAGES", "80.00", "", ""}},
       {"A03", "A04", "A05"}},
  };
  options_.payrollKind = "CASUAL";
  auto casual = [&](const std::string& rate, const std::string& hours, const std::string& amount,
                    const std::string& department, const std::string& cycle = "E") {
    db_.Insert("CASUAL", {{"EMPCODE", "E0001"},
                          {"PERIOD", kPeriod},
                          {"CYCLE", cycle},
                          {"RATE", rate},
                          {"HOUR", hours},
                          {"AMOUNT", amount},
                          {"DEPARTMENT_CODE", department}});
  };
  casual("10", "5", "50", "KITCHEN");
  casual("10", "3", "30", "BAR");
  casual("12", "2", "24", "BAR");
  casual("7", "1", "7", "");
  casual("10", "4", "40", "KITCHEN", "M");
  for (const Case& c : cases) {
    options_.hostClientCode = c.hostClientCode;
    Build();
    std::vector<Line> lines = Earnings();
    std::vector<std::string> prtlines;
    int withCpf = 0;
    // Exactly one line must carry the CPF, and it must be A03. Clearing the number and deductions
    // side afterwards lets the sort and comparison look only at the earnings text and amount.
    for (Line& line : lines) {
      prtlines.push_back(line.prtline);
      if (!line.desc2.empty()) {
        EXPECT_EQ(line.prtline, "A03") << c.hostClientCode;
        EXPECT_EQ(line.desc2, "EMPLOYEE CPF") << c.hostClientCode;
        EXPECT_EQ(line.amt2, "-600.00") << c.hostClientCode;
        ++withCpf;
      }
      line.prtline.clear();
      line.desc2.clear();
      line.amt2.clear();
    }
    // std::stod turns amounts such as "7.00" into numbers, so amounts sort by value rather than as
    // text.
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
      return std::make_tuple(a.desc1, std::stod(a.amt1)) <
             std::make_tuple(b.desc1, std::stod(b.amt1));
    });
    EXPECT_EQ(lines, c.lines) << c.hostClientCode;
    EXPECT_EQ(prtlines, c.prtlines) << c.hostClientCode;
    EXPECT_EQ(withCpf, 1) << c.hostClientCode;
  }
  options_.hostClientCode = "HOLMGARTH";
  Build();
  for (const Line& line : Earnings()) {
    if (line.desc1 != "KITCHEN") continue;
    // The KITCHEN line keeps only the end-month row's 5 hours at 10.00.
    EXPECT_EQ(Column("E0001", line.prtline, "HOURS"), "5");
    EXPECT_EQ(Column("E0001", line.prtline, "RATE1"), "10.00");
    EXPECT_EQ(Column("E0001", line.prtline, "TYPE1"), "O");
  }
}

// The host client code changes nothing for a payroll that is not casual.
TEST_F(EarningsLines, HostClientCodeLeavesTheMonthlyPayrollAlone) {
  options_.hostClientCode = "HOLMGARTH";
  Build();
  EXPECT_EQ(Earnings(), (std::vector<Line>{{"A00", "", "3000.00", "EMPLOYEE CPF", "-600.00"}}));
}

}  // namespace
}  // namespace payslip::lines::testing
