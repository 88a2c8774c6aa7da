#pragma once

#include <string>
#include <vector>

#include "lines/line_build_error.h"
#include "lines/line_build_options.h"
#include "lines/line_build_outcome.h"

namespace payslip::db {
class Connection;
}

// The payslip line builder: turns the payroll transactions of a period into the
// payslip lines (PAYSLIP) of the current user.
namespace payslip::lines {

// Builds the lines of `period` for the employees, cycles and options chosen. With
// `first`, every earlier line of the user goes first; in any case the user's lines
// of the period are replaced, and other users' lines are never touched. Trailing
// blanks of the user id do not count. Runs with the progress window; a confirmed stop
// ends the build after the current row with that employee's payslip closed.
// Throws LineBuildError, before any line is deleted, when another build of the same
// user on this database is running, when the report data module cannot be created
// ("Create DM_report error : " and the error) or when the transaction statement fails
// (its error, a tab and the statement). Other errors reach the caller with the
// progress window closed and the open batch of payslips rolled back (an error after
// the first batch was written leaves the payslips written before it).
// REQUIRES: connection open.
LineBuildOutcome BuildPayslipLines(db::Connection& connection, const LineBuildOptions& options,
                                   bool first, const std::string& period);

// Builds every month from `fromPeriod` to `toPeriod` ("YYYYMM"), keeping the lines of
// all of them; a stop ends the range with the months built so far. Throws
// LineBuildError("Invalid Period Range!") when `fromPeriod` sorts after `toPeriod`,
// and as BuildPayslipLines.
LineBuildOutcome BuildPayslipLinesForRange(db::Connection& connection,
                                           const LineBuildOptions& options,
                                           const std::string& fromPeriod,
                                           const std::string& toPeriod);

// The statement of the transaction rows in scope, one piece per line. Range bounds
// and the user id are parameters (NAME1, NAME2, USERID), never text in the statement;
// the call's selection clauses are appended verbatim.
std::vector<std::string> TransactionQueryLines(const LineBuildOptions& options);

}  // namespace payslip::lines
