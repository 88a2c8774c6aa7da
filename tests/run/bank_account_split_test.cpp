/*
 * Tests SplitBankTotal, which divides an employee's bank total over that employee's accounts, and
 * ChequeNumbers. A table-driven test runs each SplitCase through the split and compares every
 * account's amount and the warning flag. The other tests check that a fixed split pays out exactly
 * the total when the fixed amounts fit, and that only the first main account takes the remainder.
 * Account gives every account the same bank and branch, so a case varies only the number, the main
 * flag, the fixed amount and the percentage.
 */
#include "run/bank_account_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace payslip::run {
namespace {

Money M(const char* text) { return Money::Parse(text); }

// An account of employee E1: main when `main`, with a fixed amount and a share.
BankAccount Account(const char* accountNo, bool main, const char* fixed, double percent = 0) {
  // Main is expressed by putting "E1", the employee each test splits for, in the field after the
  // account number; other accounts leave that field empty.
  return {"7171", "001", accountNo, main ? "E1" : "", M(fixed), percent};
}

// One row of the table: the expected amounts follow the order of the accounts, and warned is the
// fixedExceedsTotal the split must report.
struct SplitCase {
  const char* name;
  const char* total;
  std::vector<BankAccount> accounts;
  AccountSplitRule rule;
  std::vector<const char*> expected;
  bool warned;
};

TEST(BankAccountSplit, DividesTheBankTotalOverTheAccounts) {
  const SplitCase cases[] = {
      {"one account takes the rounded total",
       "1234.567",
       {Account("1", true, "0")},
       {},
       {"1234.57"},
       false},
      {"a zero total pays nothing",
       "0",
       {Account("1", true, "500"), Account("2", false, "0")},
       {},
       {"0", "0"},
       false},
      {"fixed amount and the rest",
       "2000",
       {Account("1", false, "500"), Account("2", true, "0")},
       {},
       {"500", "1500"},
       false},
      {"fixed amounts above the total warn and still pay",
       "2000",
       {Account("1", false, "2500"), Account("2", true, "0")},
       {},
       {"2500", "-500"},
       true},
      // Only one unfixed account takes the rest: the main one when it is unfixed.
      {"two unfixed accounts: the main one takes the rest",
       "3000",
       {Account("1", false, "0"), Account("2", false, "500"), Account("3", true, "0")},
       {},
       {"0", "500", "2500"},
       false},
      {"main account fixed: the first unfixed one takes the rest",
       "3000",
       {Account("1", true, "1000"), Account("2", false, "0"), Account("3", false, "0")},
       {},
       {"1000", "2000", "0"},
       false},
      {"no main account: the first unfixed one takes the rest",
       "3000",
       {Account("1", false, "0"), Account("2", false, "0"), Account("3", false, "700")},
       {},
       {"2300", "0", "700"},
       false},
      {"percentages: the main account takes what the others leave",
       "1000.01",
       {Account("1", false, "0", 30), Account("2", true, "0", 70)},
       {},
       {"300", "700.01"},
       false},
      {"percentages without a main account: rounded shares",
       "1000.01",
       {Account("1", false, "0", 30), Account("2", false, "0", 70)},
       {},
       {"300", "700.01"},
       false},
      {"percentages without a main account lose the rounding",
       "100.01",
       {Account("1", false, "0", 50), Account("2", false, "0", 50)},
       {},
       {"50.01", "50.01"},
       false},
      {"bank payment: the main account takes the total, the other the allowance",
       "2000",
       {Account("1", true, "0"), Account("2", false, "0")},
       {true, M("-150.555")},
       {"2000", "301.12"},
       false},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Worked case: two 50% shares of 100.01 are 50.005 each, which round to 50.01, so the accounts
    // pay 100.02. That is one cent more than the total, because no main account absorbs the
    // rounding.
    const AccountSplit split = SplitBankTotal("E1", M(c.total), c.accounts, c.rule);
    // ASSERT returns from the whole test body, so a size mismatch also skips the cases after this
    // one. The index loop below depends on the sizes being equal.
    ASSERT_EQ(split.amounts.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(split.amounts[i], M(c.expected[i])) << "account " << i;
    }
    // In the warning case the fixed 2500 is still paid and the remainder goes negative (-500), so
    // the flag reports the overrun and does not cap the amount.
    EXPECT_EQ(split.fixedExceedsTotal, c.warned);
  }
}

// With 400 fixed out of 1000, the other 600 goes to a single unfixed account, so the sum is
// exactly 1000 and not 1000 plus a second share.
TEST(BankAccountSplit, AFixedSplitNeverPaysMoreThanTheTotalWhenTheAmountsFit) {
  const std::vector<BankAccount> accounts = {Account("1", false, "0"), Account("2", false, "0"),
                                             Account("3", false, "400")};
  const AccountSplit split = SplitBankTotal("E1", M("1000"), accounts, {});
  Money paid;
  for (Money amount : split.amounts) paid += amount;
  EXPECT_EQ(paid, M("1000"));
}

// Account 3 takes its 40% share of 1000, which is 400. The first main account takes the remaining
// 600, and the second main account gets nothing.
TEST(BankAccountSplit, OnlyTheFirstMainAccountTakesTheRemainder) {
  const std::vector<BankAccount> accounts = {Account("1", true, "0"), Account("2", true, "0"),
                                             Account("3", false, "0", 40)};
  const AccountSplit split = SplitBankTotal("E1", M("1000"), accounts, {});
  EXPECT_EQ(split.amounts[0], M("600"));
  EXPECT_EQ(split.amounts[1], M("0"));
  EXPECT_EQ(split.amounts[2], M("400"));
}

TEST(ChequeNumbers, ListsTheNonZeroNumbersUpTo30Characters) {
  EXPECT_EQ(ChequeNumbers({"1001", "1002"}), "1001,1002");
  // Entries of "0" are dropped, not joined, so no stray commas are left.
  EXPECT_EQ(ChequeNumbers({"0", "1001", "0"}), "1001");
  EXPECT_EQ(ChequeNumbers({"0", ""}), "");
  EXPECT_EQ(ChequeNumbers({}), "");
  // Joining all four would give 39 characters. The result keeps the first 30, which ends on the
  // comma after the third number.
  EXPECT_EQ(ChequeNumbers({"123456789", "223456789", "323456789", "423456789"}),
            "123456789,223456789,323456789,");
}

}  // namespace
}  // namespace payslip::run
