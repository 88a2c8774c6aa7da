/*
 * Divides one employee's bank total over their bank accounts and formats their cheque numbers for
 * printing. SplitBankTotal sums the fixed amounts with SumFixedAmounts and finds the main account
 * with MainAccount. It then takes one of three paths: BANKPAYMENT; fixed amounts, where
 * RestAccount picks the account that takes the remainder; or percentage shares, where the main
 * account absorbs the rounding. The helpers keep no state and work only on their arguments.
 */
#include "run/bank_account_split.h"

#include <cstddef>
#include <optional>

#include "util/round_amount.h"
#include "util/text.h"

namespace payslip::run {
namespace {

// An account counts as fixed whenever its amount is non-zero, so a negative amount also makes it
// fixed.
bool Fixed(const BankAccount& account) { return !account.amount.IsZero(); }

// The first account marked with the employee's own number.
std::optional<std::size_t> MainAccount(const std::string& empCode,
                                       const std::vector<BankAccount>& accounts) {
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    // Both codes are trimmed before they are compared; when several accounts match, the lowest
    // index wins.
    if (util::TrimSpaces(accounts[i].bankCode) == util::TrimSpaces(empCode)) return i;
  }
  return std::nullopt;
}

// Without BANKPAYMENT this is the plain sum of the stored amounts. With it, an account with a
// percent adds its own rounded amount, and each account without a percent adds the rounded
// absolute allowance total instead; e.g. an allowanceSum of -150 with two zero-percent accounts
// gives 300.
Money SumFixedAmounts(const std::vector<BankAccount>& accounts, const AccountSplitRule& rule) {
  Money sum;
  for (const BankAccount& account : accounts) {
    if (!rule.bankPayment) {
      sum += account.amount;
    } else if (account.percent != 0) {
      sum += Round2(account.amount);
    } else {
      sum += Round2(rule.allowanceSum < Money() ? -rule.allowanceSum : rule.allowanceSum);
    }
  }
  return sum;
}

// The one account without a fixed amount that takes the rest of a fixed split.
std::optional<std::size_t> RestAccount(std::optional<std::size_t> main,
                                       const std::vector<BankAccount>& accounts) {
  // The main account is preferred as the rest account. Only when it is fixed, or absent, does the
  // first unfixed account in list order take the rest.
  if (main && !Fixed(accounts[*main])) return main;
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    if (!Fixed(accounts[i])) return i;
  }
  // When every account is fixed, no index is returned and no account receives bankTotal less
  // fixed.
  return std::nullopt;
}

// The percent is in hundreds, so 12.5 of 1000.00 gives 125.00; each share is rounded on its own.
Money Share(Money total, double percent) { return Round2(total * (percent / 100.0)); }

}  // namespace

// Converts to a double, rounds to two places with util::RoundAmount and converts back.
Money Round2(Money amount) { return Money::FromDouble(util::RoundAmount(amount.ToDouble(), 2)); }

AccountSplit SplitBankTotal(const std::string& empCode, Money bankTotal,
                            const std::vector<BankAccount>& accounts,
                            const AccountSplitRule& rule) {
  AccountSplit split;
  // There is one zero amount per account, so every early return still gives a vector the caller
  // can index by account.
  split.amounts.assign(accounts.size(), Money());
  if (bankTotal.IsZero() || accounts.empty()) return split;
  // A lone account takes the whole rounded total, whatever its fixed amount or percent.
  if (accounts.size() == 1) {
    split.amounts[0] = Round2(bankTotal);
    return split;
  }
  const Money fixed = SumFixedAmounts(accounts, rule);
  // The warning only applies outside BANKPAYMENT, where fixed is the plain sum of the stored
  // amounts; the split below is still computed.
  if (!rule.bankPayment && Round2(fixed) > Round2(bankTotal)) split.fixedExceedsTotal = true;
  const std::optional<std::size_t> main = MainAccount(empCode, accounts);

  // Any non-zero fixed sum selects fixed mode, and the percentages are then ignored.
  if (!fixed.IsZero()) {
    if (rule.bankPayment) {
      for (std::size_t i = 0; i < accounts.size(); ++i) {
        // The main account gets the rounded total and every other account gets the whole fixed
        // sum; when no main account is found, every account gets the fixed sum.
        split.amounts[i] = main == i ? Round2(bankTotal) : fixed;
      }
      return split;
    }
    const std::optional<std::size_t> rest = RestAccount(main, accounts);
    for (std::size_t i = 0; i < accounts.size(); ++i) {
      if (Fixed(accounts[i])) {
        split.amounts[i] = accounts[i].amount;
      } else if (rest == i) {
        // The rest is not rounded; e.g. a total of 1000 with fixed amounts of 300 and 200 leaves
        // 500 here, and it is negative when the fixed amounts exceed the total.
        split.amounts[i] = bankTotal - fixed;
      }
    }
    return split;
  }

  // Percentage mode: the shares of the accounts other than the main one are summed, so that the
  // main account takes the remainder and the amounts add up to the total despite rounding.
  Money others;
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    split.amounts[i] = Share(bankTotal, accounts[i].percent);
    if (main != i) others += split.amounts[i];
  }
  // For example, 100.00 split at 33.33% over three accounts, with the first as main: the others
  // take 33.33 each and the main takes 33.34. Without a main account the rounded shares stand as
  // they are.
  if (main) split.amounts[*main] = bankTotal - others;
  return split;
}

std::string ChequeNumbers(const std::vector<std::string>& numbers) {
  std::string text;
  for (const std::string& number : numbers) {
    const std::string trimmed = util::TrimSpaces(number);
    // Blank numbers and numbers made only of zeros, such as "000", are skipped.
    if (trimmed.empty() || trimmed.find_first_not_of('0') == std::string::npos) continue;
    text += "," + trimmed;
  }
  // Text stays empty when no number was kept.
  if (text.empty() || text.front() != ',') return {};
  // The leading comma is dropped and at most 30 characters are kept, so a long list can be cut
  // inside a number.
  return util::TrimSpaces(text.substr(1, 30));
}

}  // namespace payslip::run
