#pragma once

#include <string>
#include <string_view>

#include "platform/types/money.h"

namespace payslip::db {
class Connection;
}

namespace payslip::lines {

struct LineBuildState;

// Writers of the earnings side, run once per transaction row by the build in this
// order: basic (or casual), non-payable (profile KLB), MVC, then allowances after
// the attendance earnings.

// One A00 line per employee and period: basic pay and employee CPF added up over
// the employee's rows, with the rate and days or hours of daily- and hourly-rated staff.
void AddBasicLine(LineBuildState& state);

// Prepares the casual payment query of the period (casual payroll only).
void PrepareCasualQuery(LineBuildState& state);
// Casual payroll: lines A03, A04, … of the employee's casual payments of the row's cycle.
void AddCasualLines(LineBuildState& state);

// Profile KLB: the A02 "Non Payable Allowance" line with the employee's day count.
void AddNonPayableLine(LineBuildState& state);
// The day count of the current employee in TABLE_REF2 for the period; 0 when none.
Money LookupPayDay(LineBuildState& state);

// The MVC line A01 and, by MVC option, the base-wage or companion line A02.
void AddMvcLines(LineBuildState& state);
// `column` of P_HTRX summed over the employee's rows of the period in the chosen
// cycles (M, E, or both), as "0.00".
std::string SumCycleAmount(LineBuildState& state, const char* column);

// Allowance lines J, J99 and the weekly M … Q lines of the row's allowance entries;
// then the foreign-currency allowances (MARISCOVE) and the claims (PAYSLIP_CJ).
void AddAllowanceLines(LineBuildState& state);
// Profile MARISCOVE, E rows: allowances paid in the employee's foreign currency.
void AddForeignAllowanceLines(LineBuildState& state);

// Whether `table` exists for the module's statements.
bool TableExists(db::Connection& connection, std::string_view table);
// Profile TORVALE_NETWORK: the job orders' base wages of `period` become the salaries
// of the user's service rows; with `showChanges` (the privileged user) each change is
// shown. Nothing happens without JOBORDER_HD.
void ApplyJobOrderBaseWage(db::Connection& connection, const std::string& period,
                           const std::string& userId, bool showChanges);

}  // namespace payslip::lines
