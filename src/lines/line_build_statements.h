#pragma once

#include <string>

#include "lines/line_build_state.h"

namespace payslip::db {
class Connection;
class Query;
}  // namespace payslip::db

// The statements a build of payslip lines prepares before its loop.
namespace payslip::lines {

// The column the employee range of a sort key applies to; empty for the combined keys.
std::string RangeColumn(int sortIndex);

// The line labels of PAYPARA; an empty column leaves its label empty.
LineLabels LoadLineLabels(db::Connection& connection);

// Year-to-date CPF and wage sums per employee up to `period`, opened, in EMPCODE order.
void PrepareYearToDate(db::Query& query, const std::string& period);

// One employee's deduction entries in the chosen cycles (AdsQueryDEDUCT), prepared
// so that a fault in its text shows before anything is written; the deduction
// writer binds EMPCODE and PERIOD per employee.
void PrepareDeductionQuery(LineBuildState& state);

// Deletes the user's lines of `period` (the period is written again).
void DeletePeriodLines(db::Connection& connection, const std::string& userId,
                       const std::string& period);

}  // namespace payslip::lines
