/*
 * Tests PaymentSplit on a small payroll database: it checks which EMP_BKDS rows a run for one user
 * replaces and what amounts and cheque numbers it writes. The fixture seeds PAYSLIP lines for two
 * users, P_HTRX headers, EMP_BNK accounts, another user's split and a stale row. Each test then
 * adjusts options_, calls Build, and reads EMP_BKDS back through Distribution as sorted text
 * lines. It also checks the messages the scripted UI collected. A last test checks the static
 * statement builders, with no database.
 */
#include "run/payment_split.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "payroll/table_password.h"
#include "platform/db/query.h"
#include "platform/ui/scripted_ui.h"
#include "support/payroll_database.h"

namespace payslip::run {
namespace {

using Kind = ui::ScriptedUi::Kind;

// A database with the lines of two users: ADMIN prints E1 and E2, CLERK prints E3.
class PaymentSplitTest : public ::testing::Test {
 protected:
  // Only ADMIN's lines drive the default run; CLERK's E3 with its existing EMP_BKDS row, and the
  // stale 9999 row of E1, are there to show what a run keeps and what it replaces.
  PaymentSplitTest() {
    AddLines("ADMIN", "E1");
    AddLines("ADMIN", "E2");
    AddLines("CLERK", "E3");
    // E1: 2,000 into a fixed savings account of 500 and the main account.
    AddHeader("E1", "E", "2000", "0", "0", "0");
    // E1's main account, whose BANK_CODE holds the employee code, has PERCENT 100 of what the 500
    // fixed account leaves: 2000 - 500 = 1500, as the first test expects.
    AddAccount("E1", "7339", "111", "E1", "0", "100");
    AddAccount("E1", "7171", "222", "", "500", "0");
    // E2: 800 by cheque 1001, 200 in cash, and a week-3 cheque of 50 (1002).
    AddHeader("E2", "E", "0", "800", "200", "1001");
    // The week-3 header only counts when cycle 3 is ticked; its cheque is then merged into E2's
    // CHEQ row as 800 + 50 = 850 with numbers 1001,1002.
    AddHeader("E2", "3", "0", "50", "0", "1002");
    // E3: another user's employee, with an earlier split of that user.
    AddHeader("E3", "E", "900", "0", "0", "0");
    AddAccount("E3", "7171", "333", "E3", "0", "100");
    // This split belongs to CLERK's employee and must survive an ADMIN run unchanged.
    database_.Insert(
        "EMP_BKDS",
        {{"EMPCODE", "E3"}, {"BANK_ID", "7171"}, {"BANK_AC_NO", "333"}, {"AMOUNT", "900"}});
    // A stale row of ADMIN's employee from an earlier print.
    database_.Insert(
        "EMP_BKDS",
        {{"EMPCODE", "E1"}, {"BANK_ID", "9999"}, {"BANK_AC_NO", "old"}, {"AMOUNT", "1"}});
    options_.userId = "ADMIN";
    options_.period = "202406";
    // End month with only E selected, so by default only the CYCLE='E' headers are used.
    options_.cycles = payroll::CycleChoice::FromIndex(payroll::kCycleEndMonth, "E");
    // Without bank details Build leaves EMP_BKDS untouched, as RunsOnlyForBankDetailsOfOnePeriod
    // shows.
    options_.printBankDetail = true;
  }

  // One PAYSLIP line for period 202406 and cycle E is enough to put the employee in that user's
  // run.
  void AddLines(const std::string& user, const std::string& employee) {
    database_.Insert("PAYSLIP", {{"USERID", user},
                                 {"PERIOD", "202406"},
                                 {"CYCLE", "E"},
                                 {"EMP_NO", employee},
                                 {"PRTLINE", "A00"}});
  }
  // Amounts are given as text; CHEQNO ends up in BANK_AC_NO of the employee's CHEQ row.
  void AddHeader(const std::string& employee, const std::string& cycle, const std::string& bank,
                 const std::string& cheque, const std::string& cash, const std::string& chequeNo) {
    database_.Insert("P_HTRX", {{"PERIOD", "202406"},
                                {"CYCLE", cycle},
                                {"EMPCODE", employee},
                                {"BANKAMT", bank},
                                {"CHEQAMT", cheque},
                                {"CASHAMT", cash},
                                {"CHEQNO", chequeNo}});
  }
  // `main` is stored in BANK_CODE and `fixed` in AMOUNT; PERCENT shares what the fixed amounts
  // leave.
  void AddAccount(const std::string& employee, const std::string& bank, const std::string& account,
                  const std::string& main, const std::string& fixed, const std::string& percent) {
    database_.Insert("EMP_BNK", {{"EMP_CODE", employee},
                                 {"BANK_ID", bank},
                                 {"BANK_BRANCH", "001"},
                                 {"BANK_AC_NO", account},
                                 {"BANK_CODE", main},
                                 {"AMOUNT", fixed},
                                 {"PERCENT", percent}});
  }

  // Every EMP_BKDS row as "EMPCODE BANK_ID BANK_AC_NO AMOUNT", in key order.
  std::vector<std::string> Distribution() {
    db::Query rows(database_.Connection(), "rows");
    rows.sql.Add("SELECT * FROM EMP_BKDS ORDER BY EMPCODE,BANK_ID,BANK_BRANCH,BANK_AC_NO");
    // The rows are read through the table password, like every query in these tests.
    rows.EnableEncryption(std::string(payroll::kTablePassword));
    std::vector<std::string> result;
    for (rows.Open(); !rows.Eof(); rows.Next()) {
      // ToText gives two decimals, so 1500 reads as 1500.00; an empty account number leaves two
      // spaces, as in "E2 CASH  200.00".
      result.push_back(rows.FieldByName("EMPCODE").AsText() + " " +
                       rows.FieldByName("BANK_ID").AsText() + " " +
                       rows.FieldByName("BANK_AC_NO").AsText() + " " +
                       rows.FieldByName("AMOUNT").AsMoney().ToText());
    }
    return result;
  }

  payslip::testing::PayrollDatabase database_;
  ui::ScriptedUi ui_;
  // Members are built in declaration order, so ui_ exists before scoped_ takes it, and scoped_ is
  // destroyed first.
  ui::ScopedUi scoped_{ui_};
  PaymentSplitOptions options_;
};

TEST_F(PaymentSplitTest, ReplacesOnlyTheSplitOfTheUsersEmployees) {
  // The stale 9999 row of E1 is gone and E1 and E2 are rebuilt, while CLERK's E3 row stays as it
  // was.
  PaymentSplit(database_.Connection(), options_).Build();
  EXPECT_EQ(Distribution(), (std::vector<std::string>{
                                "E1 7171 222 500.00",
                                "E1 7339 111 1500.00",
                                "E2 CASH  200.00",
                                "E2 CHEQ 1001 800.00",
                                "E3 7171 333 900.00",
                            }));
  // A valid split raises no message at all.
  EXPECT_TRUE(ui_.Texts(Kind::kMessage).empty());
}

TEST_F(PaymentSplitTest, TickedWeeksAddTheirChequesAndNumbers) {
  // Ticking week 3 adds E2's cycle-3 header to its end-month one.
  options_.cycles = payroll::CycleChoice::FromIndex(payroll::kCycleEndMonth, "E", "3");
  PaymentSplit(database_.Connection(), options_).Build();
  const std::vector<std::string> rows = Distribution();
  EXPECT_NE(std::find(rows.begin(), rows.end(), "E2 CHEQ 1001,1002 850.00"), rows.end());
}

TEST_F(PaymentSplitTest, FixedAmountsAboveTheBankAmountWarnOnceAndStillSplit) {
  // A third account fixed at 1800 makes the fixed amounts 500 + 1800 = 2300, above E1's 2000, so
  // the main account gets 2000 - 2300 = -300.
  AddAccount("E1", "7375", "444", "", "1800", "0");
  PaymentSplit(database_.Connection(), options_).Build();
  EXPECT_EQ(
      ui_.Texts(Kind::kMessage),
      (std::vector<std::string>{"Employee #E1 Fixed Amount cannot greater than nett wages!"}));
  const std::vector<std::string> rows = Distribution();
  EXPECT_NE(std::find(rows.begin(), rows.end(), "E1 7339 111 -300.00"), rows.end());
}

TEST_F(PaymentSplitTest, AnErrorThatEndsTheSplitLeavesTheTableAsItWas) {
  // With this profile Build calls allowanceSum, so the injected throw ends the run partway;
  // EMP_BKDS must then equal its earlier rows.
  options_.clientProfile1 = "BANKPAYMENT";
  PaymentSplit split(database_.Connection(), options_);
  split.allowanceSum = [](const std::string&) -> Money {
    throw std::runtime_error("allowance sums are not open");
  };
  const std::vector<std::string> before = Distribution();
  EXPECT_THROW(split.Build(), std::runtime_error);
  EXPECT_EQ(Distribution(), before);
}

TEST_F(PaymentSplitTest, RunsOnlyForBankDetailsOfOnePeriod) {
  // Neither a run without bank details nor a multi-period run may change EMP_BKDS.
  const std::vector<std::string> before = Distribution();
  options_.printBankDetail = false;
  PaymentSplit(database_.Connection(), options_).Build();
  EXPECT_EQ(Distribution(), before);
  options_.printBankDetail = true;
  options_.multiplePeriods = true;
  PaymentSplit(database_.Connection(), options_).Build();
  EXPECT_EQ(Distribution(), before);
}

TEST_F(PaymentSplitTest, AUserWithoutLinesIsToldTheQueryFoundNobody) {
  // A user with no PAYSLIP lines gets the zero-count message, and no row changes.
  options_.userId = "NOBODY";
  const std::vector<std::string> before = Distribution();
  PaymentSplit(database_.Connection(), options_).Build();
  EXPECT_EQ(ui_.Texts(Kind::kMessage), (std::vector<std::string>{"Query return zero count!"}));
  EXPECT_EQ(Distribution(), before);
}

TEST(PaymentSplitStatements, BindThePeriodAndTheUser) {
  // Mid-and-end with E and B selected, so both statements must name cycles M and B.
  const payroll::CycleChoice cycles =
      payroll::CycleChoice::FromIndex(payroll::kCycleMidAndEnd, "E", "B");
  for (const auto& lines :
       {PaymentSplit::EmployeeQueryLines(cycles), PaymentSplit::ChequeQueryLines(cycles)}) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    EXPECT_NE(text.find("PERIOD=:PERIOD"), std::string::npos) << text;
    EXPECT_NE(text.find("USERID=:USERID"), std::string::npos) << text;
    EXPECT_NE(text.find("= 'M'"), std::string::npos) << text;
    EXPECT_NE(text.find("= 'B'"), std::string::npos) << text;
    // No text beginning with 202 may appear, so the period is bound through :PERIOD and never
    // pasted into the SQL.
    EXPECT_EQ(text.find("202"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace payslip::run
