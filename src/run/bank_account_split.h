#pragma once

#include <string>
#include <vector>

#include "platform/types/money.h"

namespace payslip::run {

// One row of the employee's bank accounts (EMP_BNK), in the table's order.
struct BankAccount {
  std::string bankId;
  std::string branch;
  std::string accountNo;
  // The employee's own number here marks the main account.
  std::string bankCode;
  // Fixed amount; zero when the account takes no fixed amount.
  Money amount;
  // Share of the bank total in percent.
  double percent = 0;
};

// How the bank total of one employee is divided over their accounts.
struct AccountSplitRule {
  // Client profile BANKPAYMENT: fixed amounts come from one allowance code.
  bool bankPayment = false;
  // BANKPAYMENT: the employee's total of that allowance code (zero when none).
  Money allowanceSum;
};

// The amounts of one employee's accounts, in the order of the accounts given.
struct AccountSplit {
  std::vector<Money> amounts;
  // The fixed amounts add up to more than the bank total (never with BANKPAYMENT):
  // the person is warned, and the split is still written.
  bool fixedExceedsTotal = false;
};

// round2 of the payroll rules: half away from zero to two decimals.
Money Round2(Money amount);

// Divides `bankTotal` over `accounts` of employee `empCode`:
//  - a zero total gives every account zero; a single account takes the whole total
//    (rounded to cents);
//  - fixed mode (some fixed amount): each fixed account takes its amount and exactly
//    one account without a fixed amount takes the rest: the main account when it has
//    none, else the first unfixed account; other unfixed accounts take nothing;
//  - percentage mode (no fixed amount): each account takes its rounded share, and the
//    main account takes the total less the other accounts' shares.
// With BANKPAYMENT the main account takes the whole total and every other one the
// sum of the fixed amounts, as that client's rule says.
AccountSplit SplitBankTotal(const std::string& empCode, Money bankTotal,
                            const std::vector<BankAccount>& accounts, const AccountSplitRule& rule);

// The cheque numbers of one employee as printed: "," before each non-zero number,
// then, when the text starts with ",", its characters 2 to 31 with blanks trimmed;
// empty otherwise. 1001 and 1002 give "1001,1002".
std::string ChequeNumbers(const std::vector<std::string>& numbers);

}  // namespace payslip::run
