#pragma once

#include <string>
#include <vector>

#include "demo/cents.h"
#include "demo/demo_random.h"
#include "demo/workforce.h"

namespace payslip::db {
class Connection;
}

namespace payslip::demo {

// Chooses how the employee is paid and opens their accounts: most are paid
// into one account; some split by a fixed amount or a share, some take a
// cash portion, a few are paid by cheque or in cash.
void AssignPayment(DemoRandom& random, DemoEmployee& employee);

// How one nett pay is paid out. bank + cheque + cash is the nett pay.
struct PaymentSplit {
  Cents bank = 0;
  Cents cheque = 0;
  Cents cash = 0;
};

PaymentSplit SplitNettPay(const DemoEmployee& employee, Cents nett);

// Writes the banks and branches (PAY_BANK).
void WriteBanks(db::Connection& connection);

// Writes the employees' accounts (EMP_BNK).
void WriteEmployeeBanks(db::Connection& connection, const std::vector<DemoEmployee>& employees);

}  // namespace payslip::demo
