/*
 * Generates demo bank data for the payroll database. A fixed bank table feeds two things: a
 * weighted random choice of how each employee is paid and which accounts they hold, and the rows
 * written to PAY_BANK and EMP_BNK. AssignPayment stores the payment method, the cash portion and
 * the accounts on the employee. SplitNettPay and WriteEmployeeBanks then read those stored values,
 * so AssignPayment has to run on an employee before either of them.
 */
#include "demo/banks.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "demo/row_writer.h"

namespace payslip::demo {

namespace {

// One bank branch. An id can repeat with a different branch, as the first two entries show.
struct Bank {
  std::string_view id;
  std::string_view branch;
  std::string_view name;
  std::string_view address;
  std::string_view postalCode;
  std::string_view accountPrefix;  // leading digits of its account numbers
  // Total length of an account number, counting the prefix.
  int accountDigits;
  // Relative chance of being picked by OpenAccount; the five weights add up to 100.
  int weight;
};

constexpr Bank kBanks[] = {
    {"7171", "001", "DBS BANK LTD", "12 MARINA BOULEVARD", "018982", "0", 10, 30},
    {"7171", "081", "POSB (DBS BANK LTD)", "12 MARINA BOULEVARD", "018982", "", 9, 25},
    {"7339", "501", "OVERSEA-CHINESE BANKING CORPORATION", "63 CHULIA STREET", "049514", "5", 12,
     20},
    {"7375", "001", "UNITED OVERSEAS BANK LTD", "80 RAFFLES PLACE", "048624", "", 10, 15},
    {"7302", "001", "MAYBANK SINGAPORE LTD", "2 BATTERY ROAD", "049907", "04", 11, 10},
};

// Picks a bank by weight and builds the account number as its prefix plus random digits up to
// accountDigits. For example, prefix "04" with 11 digits gets 9 random digits. Only the bank,
// branch and number are set; every other field keeps its BankAccount default.
BankAccount OpenAccount(DemoRandom& random) {
  // Sized from the table, so adding a bank needs no change here; the drawn index selects the
  // matching kBanks entry.
  std::array<int, std::size(kBanks)> weights{};
  for (std::size_t i = 0; i < weights.size(); ++i) weights[i] = kBanks[i].weight;
  const Bank& bank = kBanks[random.Weighted(weights)];
  std::string number(bank.accountPrefix);
  // A prefix already at or past accountDigits is kept as it is, with no digits added.
  while (static_cast<int>(number.size()) < bank.accountDigits) {
    number += static_cast<char>('0' + random.Between(0, 9));
  }
  BankAccount account;
  account.bankId = bank.id;
  account.branch = bank.branch;
  account.accountNo = number;
  return account;
}

}  // namespace

void AssignPayment(DemoRandom& random, DemoEmployee& employee) {
  // Work permit holders get their own weights; the pay cycle only matters for everyone else.
  const bool workPermit = employee.residency == Residency::kWorkPermit;
  std::array<int, 6> weights{};  // in the order of Payment
  if (workPermit) {
    // A zero weight means that method is never drawn for the group. Each of the three rows sums to
    // 100.
    weights = {60, 0, 0, 15, 0, 25};
  } else if (employee.semiMonthly) {
    // A fixed amount would not fit the smaller mid-month advance.
    weights = {85, 0, 7, 0, 6, 2};
  } else {
    weights = {78, 8, 7, 0, 5, 2};
  }
  // The drawn index is cast straight to Payment, so the weight rows must follow the enumerator
  // order.
  employee.payment = static_cast<Payment>(random.Weighted(weights));

  // Only the fixed-and-rest case uses this value.
  const Cents monthly = MonthlyEquivalent(employee);
  switch (employee.payment) {
    // Cheque and cash return here, before the main account is opened, so this function adds no
    // account for them.
    case Payment::kCheque:
    case Payment::kCash:
      return;
    case Payment::kBankAndCash:
      // The cash portion is drawn from 100 to 300 dollars, in steps of 50 dollars.
      employee.cashPortion = random.Between(Dollars(100), Dollars(300), Dollars(50));
      break;
    case Payment::kFixedAndRest: {
      BankAccount savings = OpenAccount(random);
      // The share is 10 to 25 percent of the monthly equivalent (1000 to 2500 basis points, in
      // steps of 500).
      const Cents share = PercentOf(monthly, random.Between(1000, 2500, 500));
      // Rounds down to a multiple of 50 dollars, but never below 100 dollars. For example, 10
      // percent of 1,700.00 is 170.00, which becomes 150.00; 10 percent of 900.00 is 90.00, which
      // becomes 100.00.
      savings.fixedAmount = std::max(Dollars(100), share / Dollars(50) * Dollars(50));
      employee.accounts.push_back(savings);
      break;
    }
    case Payment::kPercentSplit: {
      BankAccount second = OpenAccount(random);
      // The second account takes 10 to 40 percent, and the main account takes the remainder.
      second.percent = static_cast<int>(random.Between(10, 40, 5));
      employee.accounts.push_back(second);
      break;
    }
    case Payment::kBank:
      break;
  }
  // The main account is drawn after any second account and is then inserted at the front of the
  // list.
  BankAccount main = OpenAccount(random);
  main.main = true;
  main.percent = 100;
  // With a second account at 25 percent, the main account is left with 75.
  for (const BankAccount& other : employee.accounts) main.percent -= other.percent;
  employee.accounts.insert(employee.accounts.begin(), main);
}

PaymentSplit SplitNettPay(const DemoEmployee& employee, Cents nett) {
  switch (employee.payment) {
    case Payment::kCheque:
      return {0, nett, 0};
    case Payment::kCash:
      return {0, 0, nett};
    case Payment::kBankAndCash: {
      const Cents cash = std::min(employee.cashPortion, nett);
      return {nett - cash, 0, cash};
    }
    default:
      return {nett, 0, 0};
  }
}

// Writes one PAY_BANK row per table entry. ADDR2 and TEL_NO are the same constant text on every
// row.
void WriteBanks(db::Connection& connection) {
  RowWriter bank(
      connection, "PAY_BANK",
      {"BANK_ID", "BANK_BRANCH", "BANK_NAME", "ADDR1", "ADDR2", "POSTAL_CODE", "TEL_NO"});
  for (const Bank& entry : kBanks) {
    bank.Text("BANK_ID", entry.id)
        .Text("BANK_BRANCH", entry.branch)
        .Text("BANK_NAME", entry.name)
        .Text("ADDR1", entry.address)
        .Text("ADDR2", "SINGAPORE")
        .Text("POSTAL_CODE", entry.postalCode)
        .Text("TEL_NO", "1800 111 1111")
        .Insert();
  }
}

// Writes one EMP_BNK row per account per employee, so an employee with no accounts gets no rows.
// AMOUNT takes fixedAmount converted from cents to a decimal value, and PERCENT is written as a
// real number.
void WriteEmployeeBanks(db::Connection& connection, const std::vector<DemoEmployee>& employees) {
  RowWriter account(connection, "EMP_BNK",
                    {"EMP_CODE", "BANK_ID", "BANK_AC_NO", "BANK_CODE", "BANK_BRANCH", "AMOUNT",
                     "PERCENT", "CYCLE"});
  for (const DemoEmployee& employee : employees) {
    for (const BankAccount& entry : employee.accounts) {
      // The main account is the one whose bank code is the employee's number.
      account.Text("EMP_CODE", employee.empNo)
          .Text("BANK_ID", entry.bankId)
          .Text("BANK_AC_NO", entry.accountNo)
          .Text("BANK_CODE", entry.main ? employee.empNo : "")
          .Text("BANK_BRANCH", entry.branch)
          .Real("AMOUNT", AsDouble(entry.fixedAmount))
          .Real("PERCENT", entry.percent)
          .Text("CYCLE", "")
          .Insert();
    }
  }
}

}  // namespace payslip::demo
