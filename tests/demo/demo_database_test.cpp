/*
 * Generates demo payroll databases with CreateDemoDatabase and checks them with SQL. It matches
 * headers to their detail tables and payslips to the nett wage and payment split. It also checks
 * the signs of deductions, contribution bounds, the months held, the mix of employees and users,
 * bank accounts, leave figures, repeatability by seed and option checks. DemoFile owns a temporary
 * folder, builds one database in it and keeps a connection open. Rows, One and SumsByHeader run
 * raw statements. Number, CentsOf and Text turn loosely typed column values into doubles, cents
 * and strings. Headers are keyed by the text PERIOD|CYCLE|EMPCODE so that totals match across
 * tables.
 */
#include "demo/demo_database.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "support/temp_dir.h"

namespace payslip::demo {
namespace {

using Row = std::vector<db::Value>;

// Column values may come back as integers, reals or text; text is parsed with stod, empty text
// counts as 0, and any other alternative, such as null, gives 0.
double Number(const db::Value& value) {
  if (auto* integer = std::get_if<std::int64_t>(&value)) return static_cast<double>(*integer);
  if (auto* real = std::get_if<double>(&value)) return *real;
  if (auto* text = std::get_if<std::string>(&value)) return text->empty() ? 0 : std::stod(*text);
  return 0;
}

// Rounds to the nearest cent, so a double such as 1234.5499999 times 100 becomes 123455.
Cents CentsOf(const db::Value& value) { return std::llround(Number(value) * 100); }

std::string Text(const db::Value& value) {
  if (auto* text = std::get_if<std::string>(&value)) return *text;
  if (db::IsNull(value)) return {};
  // Numbers become text through to_string with six decimals, so 5 becomes 5.000000.
  return std::to_string(Number(value));
}

// A generated database and SQL over it.
class DemoFile {
 public:
  // Defaults are 60 employees, seed 1 and June 2024. The database is created in the constructor
  // and the connection opened at once.
  explicit DemoFile(int employees = 60, std::uint64_t seed = 1, Period period = {2024, 6}) {
    options_.path = dir_.Path().string();
    options_.employees = employees;
    options_.seed = seed;
    options_.period = period;
    summary_ = CreateDemoDatabase(options_);
    connection_.connectPath = options_.path;
    connection_.Open();
  }

  std::vector<Row> Rows(const std::string& sql) {
    // Each row copies every column in order, with no type conversion.
    auto statement = connection_.Db().Prepare(sql);
    std::vector<Row> rows;
    while (statement->Step()) {
      Row row;
      for (int i = 0; i < statement->ColumnCount(); ++i) row.push_back(statement->Column(i));
      rows.push_back(std::move(row));
    }
    return rows;
  }
  // at throws when the query returns no row, so a missing result fails the test loudly.
  db::Value One(const std::string& sql) { return Rows(sql).at(0).at(0); }

  // Sums of one detail table per header ("PERIOD|CYCLE|EMPCODE").
  std::map<std::string, Cents> SumsByHeader(const std::string& table, const std::string& column,
                                            const std::string& where = "1=1") {
    std::map<std::string, Cents> sums;
    // The column and where clause are pasted into the SQL; the default 1=1 keeps every row.
    for (const Row& row :
         Rows("SELECT PERIOD || '|' || CYCLE || '|' || EMPCODE, SUM(" + column + ") FROM " + table +
              " WHERE " + where + " GROUP BY PERIOD, CYCLE, EMPCODE")) {
      // The key is built the same way as the P_HTRX key, so headers and details meet in the map.
      sums[Text(row[0])] = CentsOf(row[1]);
    }
    return sums;
  }

  const DemoOptions& Options() const { return options_; }
  const DemoSummary& Summary() const { return summary_; }

 private:
  testing::TempDir dir_;
  DemoOptions options_;
  DemoSummary summary_;
  db::Connection connection_;
};

Cents Lookup(const std::map<std::string, Cents>& sums, const std::string& key) {
  auto it = sums.find(key);
  // A header with no detail rows counts as 0.
  return it == sums.end() ? 0 : it->second;
}

// Allowance codes whose entries are benefits in kind: they print but are not
// paid, so they are no part of the nett pay. A grouped code follows its group.
std::set<std::string> BenefitCodes(DemoFile& demo) {
  std::map<std::string, std::pair<std::string, std::string>> setup;  // code -> flag, group
  for (const Row& row : demo.Rows("SELECT ALLOW_CODE, IS_ABSENT, groupcode FROM ALLOWNCE "
                                  "WHERE YEAR = '2024'")) {
    // Maps each 2024 code to its IS_ABSENT flag and its group code.
    setup[Text(row[0])] = {Text(row[1]), Text(row[2])};
  }
  std::set<std::string> benefits;
  for (const auto& [code, entry] : setup) {
    auto group = setup.find(entry.second);
    // When the group code names another code in the map, that code's flag decides; otherwise the
    // code's own flag does, and X marks a benefit.
    const std::string& flag = group != setup.end() ? group->second.first : entry.first;
    if (flag == "X") benefits.insert(code);
  }
  return benefits;
}

TEST(DemoDatabase, EveryHeaderAddsUpToItsDetails) {
  DemoFile demo;
  auto overtime = demo.SumsByHeader("P_DTRXOT", "OTAMT");
  auto shifts = demo.SumsByHeader("P_DTRXSF", "SHIFTAMT");
  auto restDays = demo.SumsByHeader("P_DTRXRD", "AMOUNT");
  auto unpaidDays = demo.SumsByHeader("P_DTRXND", "AMOUNT");
  auto unpaidHours = demo.SumsByHeader("P_DTRXNH", "AMOUNT");
  auto absences = demo.SumsByHeader("P_DTRXAS", "AMOUNT");
  // P_DTRXAW holds both kinds: positive amounts are allowances, negative ones deductions.
  auto allowances = demo.SumsByHeader("P_DTRXAW", "AMOUNT", "AMOUNT > 0");
  auto deductions = demo.SumsByHeader("P_DTRXAW", "AMOUNT", "AMOUNT < 0");

  const auto headers = demo.Rows(
      "SELECT PERIOD || '|' || CYCLE || '|' || EMPCODE, OTAMT, SHIFTAMT, RESTAMT, NPL_AMT, "
      "LATENESS_AMT, ABSENT_AMT, TOTAL_NPL, TOTAL_ALLOWANCE, TOTAL_DEDUCTION FROM P_HTRX");
  ASSERT_FALSE(headers.empty());
  for (const Row& header : headers) {
    const std::string key = Text(header[0]);
    SCOPED_TRACE(key);
    EXPECT_EQ(CentsOf(header[1]), Lookup(overtime, key));
    EXPECT_EQ(CentsOf(header[2]), Lookup(shifts, key));
    EXPECT_EQ(CentsOf(header[3]), Lookup(restDays, key));
    EXPECT_EQ(CentsOf(header[4]), Lookup(unpaidDays, key));
    EXPECT_EQ(CentsOf(header[5]), Lookup(unpaidHours, key));
    EXPECT_EQ(CentsOf(header[6]), Lookup(absences, key));
    // TOTAL_NPL is the sum of the three attendance tables for the header.
    EXPECT_EQ(CentsOf(header[7]),
              Lookup(unpaidDays, key) + Lookup(unpaidHours, key) + Lookup(absences, key));
    EXPECT_EQ(CentsOf(header[8]), Lookup(allowances, key));
    EXPECT_EQ(CentsOf(header[9]), Lookup(deductions, key));
  }
}

// What a payslip shows adds up to the nett wage of its header: earnings, plus
// deductions, attendance deductions and employee CPF as stored (negative),
// benefits in kind left out.
TEST(DemoDatabase, EveryPayslipAddsUpToTheNettWage) {
  DemoFile demo;
  const std::set<std::string> benefits = BenefitCodes(demo);
  ASSERT_FALSE(benefits.empty());
  std::map<std::string, Cents> paidItems;
  for (const Row& row : demo.Rows("SELECT PERIOD || '|' || CYCLE || '|' || EMPCODE, "
                                  "ALLW_DED_CODE, AMOUNT FROM P_DTRXAW")) {
    // Benefit codes are skipped; every other amount in P_DTRXAW is summed per header with its
    // sign.
    if (!benefits.count(Text(row[1]))) paidItems[Text(row[0])] += CentsOf(row[2]);
  }
  const auto headers = demo.Rows(
      "SELECT PERIOD || '|' || CYCLE || '|' || EMPCODE, NETT_WAGE, BASIC, OTAMT, SHIFTAMT, "
      "RESTAMT, TOTAL_NPL, CPFEMPEE, BANKAMT, CHEQAMT, CASHAMT, CHEQNO FROM P_HTRX");
  std::set<std::int64_t> cheques;
  for (const Row& header : headers) {
    const std::string key = Text(header[0]);
    SCOPED_TRACE(key);
    const Cents nett = CentsOf(header[1]);
    EXPECT_GT(nett, 0);
    EXPECT_EQ(nett, CentsOf(header[2]) + CentsOf(header[3]) + CentsOf(header[4]) +
                        CentsOf(header[5]) + Lookup(paidItems, key) + CentsOf(header[6]) +
                        CentsOf(header[7]));
    // The nett wage is split fully among bank, cheque and cash.
    EXPECT_EQ(nett, CentsOf(header[8]) + CentsOf(header[9]) + CentsOf(header[10]));
    if (CentsOf(header[9]) > 0) {
      // Each cheque number must be new across all headers; insert returns false in second on a
      // repeat.
      EXPECT_TRUE(cheques.insert(static_cast<std::int64_t>(Number(header[11]))).second);
    } else {
      // A header with no cheque amount has no cheque number.
      EXPECT_EQ(Number(header[11]), 0);
    }
  }
  EXPECT_FALSE(cheques.empty());
}

TEST(DemoDatabase, DeductionsAttendanceAndEmployeeCpfAreNegative) {
  DemoFile demo;
  for (const char* table : {"P_DTRXND", "P_DTRXNH", "P_DTRXAS"}) {
    SCOPED_TRACE(table);
    EXPECT_GT(Number(demo.One(std::string("SELECT COUNT(*) FROM ") + table)), 0);
    // The three attendance tables may hold only negative amounts.
    EXPECT_EQ(Number(demo.One(std::string("SELECT COUNT(*) FROM ") + table + " WHERE AMOUNT >= 0")),
              0);
  }
  EXPECT_EQ(Number(demo.One("SELECT COUNT(*) FROM P_HTRX WHERE CPFEMPEE > 0 OR CPFEMPER < 0")), 0);
  EXPECT_EQ(Number(demo.One("SELECT COUNT(*) FROM P_DTRXAW WHERE ALLW_DED_CODE IN "
                            "('CDAC','MOSQ','EUCF','SINDA','LOAN','UNION','SOCIAL','ACCOM') "
                            "AND AMOUNT >= 0")),
            0);
  // More than one of these three fund codes appears in the data.
  EXPECT_GT(Number(demo.One("SELECT COUNT(DISTINCT ALLW_DED_CODE) FROM P_DTRXAW WHERE "
                            "ALLW_DED_CODE IN ('CDAC','MOSQ','SINDA')")),
            1);
  EXPECT_GT(Number(demo.One("SELECT COUNT(*) FROM P_DTRXAW WHERE ALLW_DED_CODE = 'LOAN'")), 0);
}

TEST(DemoDatabase, ContributionsStayWithinTheirRules) {
  DemoFile demo;
  for (const Row& row : demo.Rows(
           "SELECT H.PERIOD || H.CYCLE || H.EMPCODE, H.CPFEMPEE, H.CPFEMPER, H.CPF_WAGE, "
           "H.TOTAL_CPF, Y.CPFAWWAGE, H.SDF, H.GROSS_WAGE, H.CYCLE, E.NEW_IC, H.FWL, E.FUND_LEVY "
           "FROM P_HTRX H JOIN YTDEMPL Y ON Y.PERIOD = H.PERIOD AND Y.CYCLE = H.CYCLE AND "
           "Y.EMPCODE = H.EMPCODE JOIN EMPLOYEE E ON E.EMP_NO = H.EMPCODE")) {
    SCOPED_TRACE(Text(row[0]));
    // Employee CPF is stored negative, so it is negated before the comparisons.
    const Cents employee = -CentsOf(row[1]), employer = CentsOf(row[2]);
    const Cents cpfWage = CentsOf(row[3]);
    // The employee pays at most 20% of the CPF wage, compared in whole numbers as employee*100 <=
    // wage*20.
    EXPECT_LE(employee * 100, cpfWage * 20);
    // Rounding the total to the dollar may add up to a dollar and a half.
    EXPECT_LE(employer * 100, cpfWage * 17 + 150 * 100);
    // The CPF wage less the year's CPFAWWAGE stays within 6,800.
    EXPECT_LE(cpfWage - CentsOf(row[5]), Dollars(6'800));
    EXPECT_EQ(CentsOf(row[4]), employee + employer);
    const char identity = Text(row[9]).at(0);
    // Only identities starting with S or T carry CPF; for the others, employee, employer and CPF
    // wage must add up to zero.
    if (identity != 'S' && identity != 'T') {
      EXPECT_EQ(employee + employer + cpfWage, 0);
    }
    // SDF is charged only on end-month rows with a gross wage, within 200 to 1,125 cents, the
    // levy's bounds.
    if (Text(row[8]) == "E" && CentsOf(row[7]) > 0) {
      EXPECT_GE(CentsOf(row[6]), 200);
      EXPECT_LE(CentsOf(row[6]), 1'125);
    } else {
      EXPECT_EQ(CentsOf(row[6]), 0);
    }
    // rfind at position 0 tests a prefix: FUND_LEVY starting with WP or SP marks a levied worker,
    // and FWL appears only on their end-month rows.
    const bool levied = Text(row[11]).rfind("WP", 0) == 0 || Text(row[11]).rfind("SP", 0) == 0;
    if (!levied || Text(row[8]) == "M") {
      EXPECT_EQ(CentsOf(row[10]), 0);
    } else {
      EXPECT_GT(CentsOf(row[10]), 0);
    }
  }
  // Over a month, wages for CPF never exceed the gross wage.
  for (const Row& row : demo.Rows("SELECT EMPCODE || PERIOD, SUM(CPF_WAGE), SUM(GROSS_WAGE) "
                                  "FROM P_HTRX GROUP BY EMPCODE, PERIOD")) {
    SCOPED_TRACE(Text(row[0]));
    EXPECT_LE(CentsOf(row[1]), CentsOf(row[2]));
  }
  EXPECT_GT(Number(demo.One("SELECT COUNT(*) FROM P_HTRX WHERE FWL > 0")), 0);
}

TEST(DemoDatabase, HoldsThePeriodAndTheMonthsBeforeItInTheYear) {
  // June 2024 must give January to June.
  DemoFile demo(60, 1, Period{2024, 6});
  std::vector<std::string> periods;
  for (const Row& row : demo.Rows("SELECT DISTINCT PERIOD FROM P_HTRX ORDER BY PERIOD")) {
    periods.push_back(Text(row[0]));
  }
  EXPECT_EQ(periods,
            (std::vector<std::string>{"202401", "202402", "202403", "202404", "202405", "202406"}));
  // There is one YTDEMPL row for each header.
  EXPECT_EQ(Number(demo.One("SELECT COUNT(*) FROM YTDEMPL")),
            Number(demo.One("SELECT COUNT(*) FROM P_HTRX")));
  // The summary's header count and nett total cover only the requested period.
  EXPECT_EQ(Number(demo.One("SELECT COUNT(*) FROM P_HTRX WHERE PERIOD = '202406'")),
            demo.Summary().periodHeaders);
  EXPECT_EQ(CentsOf(demo.One("SELECT SUM(NETT_WAGE) FROM P_HTRX WHERE PERIOD = '202406'")),
            demo.Summary().periodNett);
  // Mid-month rows belong to semi-monthly employees, who also have end-month rows.
  EXPECT_GT(Number(demo.One("SELECT COUNT(*) FROM P_HTRX WHERE CYCLE = 'M'")), 0);
  EXPECT_EQ(Number(demo.One("SELECT COUNT(*) FROM P_HTRX H JOIN EMPLOYEE E ON "
                            "E.EMP_NO = H.EMPCODE WHERE H.CYCLE = 'M' AND E.IS_SEMI_MTH <> 'T'")),
            0);
  // Every mid-month row has an end-month row for the same employee and period.
  EXPECT_EQ(Number(demo.One("SELECT COUNT(*) FROM P_HTRX M WHERE M.CYCLE = 'M' AND NOT EXISTS "
                            "(SELECT 1 FROM P_HTRX E WHERE E.CYCLE = 'E' AND "
                            "E.PERIOD = M.PERIOD AND E.EMPCODE = M.EMPCODE)")),
            0);
  // The MONTHLY pay group has 12 rows for 2024, even though the headers stop at June.
  EXPECT_EQ(Number(demo.One("SELECT COUNT(*) FROM PGRP_TRX WHERE PAY_GROUP = 'MONTHLY' AND "
                            "YEAR = 2024")),
            12);
  EXPECT_EQ(Text(demo.One("SELECT COMPANY FROM PAYPARA1 WHERE YEAR = '2024'")),
            "MERLION PRECISION ENGINEERING PTE LTD");
}

TEST(DemoDatabase, HasEveryKindOfEmployeeAndTwoUsers) {
  DemoFile demo;
  // Pay types S, D and H each occur.
  for (const char* payType : {"S", "D", "H"}) {
    SCOPED_TRACE(payType);
    EXPECT_GT(Number(demo.One(std::string("SELECT COUNT(*) FROM EMPLOYEE WHERE PAY_TYPE = '") +
                              payType + "'")),
              0);
  }
  EXPECT_GT(Number(demo.One("SELECT COUNT(*) FROM EMPLOYEE WHERE IS_SEMI_MTH = 'T'")), 0);
  EXPECT_GT(Number(demo.One("SELECT COUNT(*) FROM EMPLOYEE WHERE substr(NEW_IC, 1, 1) IN "
                            "('F','G','M')")),
            0);
  // ADMIN sees all 60 employees, and CLERK sees some but fewer.
  const double admin = Number(demo.One("SELECT COUNT(*) FROM EMPSERV WHERE USERID = 'ADMIN'"));
  const double clerk = Number(demo.One("SELECT COUNT(*) FROM EMPSERV WHERE USERID = 'CLERK'"));
  EXPECT_EQ(admin, 60);
  EXPECT_GT(clerk, 0);
  EXPECT_LT(clerk, admin);
  // ADMIN can see the employee of every header.
  EXPECT_EQ(Number(demo.One("SELECT COUNT(*) FROM P_HTRX H WHERE NOT EXISTS (SELECT 1 FROM "
                            "EMPSERV S WHERE S.EMP_NO = H.EMPCODE AND S.USERID = 'ADMIN')")),
            0);
  // Codes printed as descriptions all have one.
  EXPECT_EQ(Number(demo.One("SELECT COUNT(*) FROM EMPLOYEE E WHERE NOT EXISTS (SELECT 1 FROM "
                            "CODE C WHERE C.CATEGORY = 'DEP' AND C.CODE = E.DEPARTMENT_CODE) OR "
                            "NOT EXISTS (SELECT 1 FROM CODE C WHERE C.CATEGORY = 'OCU' AND "
                            "C.CODE = E.OCCUPATION_CODE)")),
            0);
  // The latest career step is the current salary.
  EXPECT_EQ(
      Number(demo.One("SELECT COUNT(*) FROM EMPSERV S WHERE S.USERID = 'ADMIN' AND S.NEW_SALARY <> "
                      "(SELECT P.NEW_SALARY FROM EMP_PROS P WHERE P.EMP_CODE = S.EMP_NO ORDER BY "
                      "P.PAY_EFFECTIVE_DATE DESC, P.ID DESC LIMIT 1)")),
      0);
}

TEST(DemoDatabase, BankAccountsFitThePaymentSplit) {
  DemoFile demo;
  // Paid into a bank means an account, exactly one of them the main account.
  EXPECT_EQ(Number(demo.One("SELECT COUNT(DISTINCT EMPCODE) FROM P_HTRX H WHERE BANKAMT > 0 AND "
                            "(SELECT COUNT(*) FROM EMP_BNK B WHERE B.EMP_CODE = H.EMPCODE AND "
                            "B.BANK_CODE = B.EMP_CODE) <> 1")),
            0);
  // A fixed amount never exceeds what is paid into the banks.
  EXPECT_EQ(Number(demo.One("SELECT COUNT(*) FROM P_HTRX H JOIN EMP_BNK B ON B.EMP_CODE = "
                            "H.EMPCODE WHERE H.BANKAMT > 0 AND B.AMOUNT > H.BANKAMT")),
            0);
  // SUM(AMOUNT > 0) counts the fixed-amount accounts; an employee with none must have percentages
  // that total 100.
  for (const Row& row : demo.Rows("SELECT EMP_CODE, SUM(PERCENT), SUM(AMOUNT > 0) FROM EMP_BNK "
                                  "GROUP BY EMP_CODE")) {
    SCOPED_TRACE(Text(row[0]));
    if (Number(row[2]) == 0) {
      EXPECT_EQ(Number(row[1]), 100);
    }
  }
  EXPECT_GE(Number(demo.One("SELECT COUNT(DISTINCT BANK_ID) FROM EMP_BNK")), 3);
  // Each account's bank and branch exist in PAY_BANK.
  EXPECT_EQ(Number(demo.One("SELECT COUNT(*) FROM EMP_BNK B WHERE NOT EXISTS (SELECT 1 FROM "
                            "PAY_BANK P WHERE P.BANK_ID = B.BANK_ID AND "
                            "P.BANK_BRANCH = B.BANK_BRANCH)")),
            0);
  EXPECT_GT(Number(demo.One("SELECT COUNT(*) FROM P_HTRX WHERE CASHAMT > 0")), 0);
}

TEST(DemoDatabase, LeaveFiguresFollowTheLeaveTransactions) {
  DemoFile demo;
  // The year and month are cut out of PERIOD. The end-month annual leave balance and the
  // year-to-date taken must match the ANNU transaction within 0.001.
  EXPECT_EQ(Number(demo.One(
                "SELECT COUNT(*) FROM P_HTRX H JOIN EMP_LVTX L ON L.EMPCODE = H.EMPCODE AND "
                "L.FIN_PERIOD = substr(H.PERIOD, 1, 4) AND L.MONTH = substr(H.PERIOD, 5, 2) AND "
                "L.LEAVE_CODE = 'ANNU' WHERE H.CYCLE = 'E' AND (abs(L.TXBALANCE - H.ANLV_BAL) > "
                "0.001 OR abs(L.TXTAKE - H.ANLV_YTD) > 0.001)")),
            0);
  EXPECT_GT(Number(demo.One("SELECT COUNT(*) FROM P_HTRX WHERE ANLV_CUR > 0")), 0);
  // Leave pay of rated workers carries its days or hours.
  EXPECT_EQ(Number(demo.One(
                "SELECT COUNT(*) FROM P_DTRXAW A WHERE A.ALLW_DED_CODE IN ('ALPAY','SLPAY') AND "
                "NOT EXISTS (SELECT 1 FROM P_DTRXLV L WHERE L.PERIOD = A.PERIOD AND L.CYCLE = "
                "A.CYCLE AND L.EMPCODE = A.EMPCODE AND L.ALLW_DED_CODE = A.ALLW_DED_CODE AND "
                "abs(L.AMOUNT - A.AMOUNT) < 0.001)")),
            0);
}

TEST(DemoDatabase, TheSameSeedGivesTheSameDatabase) {
  const std::string sums =
      "SELECT COUNT(*), SUM(NETT_WAGE), SUM(GROSS_WAGE), SUM(CPFEMPEE), "
      "(SELECT SUM(AMOUNT) FROM P_DTRXAW), (SELECT group_concat(EMP_NAME, ';') FROM "
      "(SELECT EMP_NAME FROM EMPLOYEE ORDER BY EMP_NO)) FROM P_HTRX";
  // Two databases use seed 7 and one uses seed 8, all with 40 employees.
  DemoFile first(40, 7), second(40, 7), other(40, 8);
  // Counts, money sums and the ordered employee names match exactly for equal seeds and differ for
  // another seed.
  EXPECT_EQ(first.Rows(sums), second.Rows(sums));
  EXPECT_NE(first.Rows(sums), other.Rows(sums));
}

TEST(DemoDatabase, DecemberPaysTheWageSupplement) {
  // A December 2023 period holds all twelve months and an AWS entry in December.
  DemoFile demo(40, 3, Period{2023, 12});
  EXPECT_EQ(Number(demo.One("SELECT COUNT(DISTINCT PERIOD) FROM P_HTRX")), 12);
  EXPECT_GT(Number(demo.One("SELECT COUNT(*) FROM P_DTRXAW WHERE ALLW_DED_CODE = 'AWS' AND "
                            "PERIOD = '202312'")),
            0);
}

TEST(DemoDatabase, RefusesToReplaceADatabaseUnlessAskedTo) {
  testing::TempDir dir;
  DemoOptions options;
  options.path = dir.Path().string();
  options.employees = 5;
  CreateDemoDatabase(options);
  // A second create over an existing database throws DbError; with overwrite set it replaces it
  // and reports 7 employees.
  EXPECT_THROW(CreateDemoDatabase(options), db::DbError);
  options.overwrite = true;
  options.employees = 7;
  EXPECT_EQ(CreateDemoDatabase(options).employees, 7);
}

TEST(DemoDatabase, RejectsOptionsOutOfRange) {
  testing::TempDir dir;
  DemoOptions options;
  options.path = dir.Path().string();
  options.employees = 0;
  // Zero employees and a 1999 period are both rejected as invalid arguments.
  EXPECT_THROW(CreateDemoDatabase(options), std::invalid_argument);
  options.employees = 5;
  options.period = Period{1999, 12};
  EXPECT_THROW(CreateDemoDatabase(options), std::invalid_argument);
}

}  // namespace
}  // namespace payslip::demo
