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

// The deduction entries of the period in the chosen cycles (AdsQueryDEDUCT), opened
// as a detail of the transaction rows (EMPCODE) before anything is written, so that
// a fault in its text shows first.
void PrepareDeductionQuery(LineBuildState& state);

// Deletes the user's lines of `period` (the period is written again).
void DeletePeriodLines(db::Connection& connection, const std::string& userId,
                       const std::string& period);

}  // namespace payslip::lines
