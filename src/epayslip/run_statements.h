#pragma once

#include <string>
#include <vector>

// Statements of the e-payslip run, one piece per line as the run writes them. The
// user, the employee and the mailbox are parameters, never text in the statement.
namespace payslip::epayslip {

// One employee's payslip lines joined with the employee and their service record
// (the report's main data set AdsQueryEmp), ordered by PRTLINE. Parameters USERID
// and EMP_NO.
std::vector<std::string> EmployeeLineQueryLines();

// The employees of the user's payslip lines in employee-number order (AdsQueryRPT):
// EMP_NO, EMP_NAME, PAY_GROUP. Parameter USERID; with `mailbox` (FENWORTHIX) also
// MAILBOX, the client mailbox the upper-cased EMAIL_AC_NO must equal.
std::vector<std::string> EmployeeListQueryLines(bool mailbox);

}  // namespace payslip::epayslip
