#pragma once

#include "lines/payslip_line_set.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"

namespace payslip::lines {

// The open write unit of a build: whole payslips, a batch of employees at a time, so
// that another user's build waits at most for one batch and a page is not written
// again for every line. The first unit also holds the deletion of the user's old
// lines, so a build that fails before its first batch leaves them as they were.
// Rolled back when an error leaves it open. The lines of its payslips held back by
// the line set go in just before it commits.
class EmployeeUnit {
 public:
  EmployeeUnit(db::Connection& connection, PayslipLineSet& lines)
      : connection_(connection), lines_(lines) {}
  ~EmployeeUnit() {
    if (!open_) return;
    // Guarded: the error that unwinds the build is the one to report.
    try {
      connection_.Rollback();
    } catch (const db::DbError&) {
    }
  }
  EmployeeUnit(const EmployeeUnit&) = delete;
  EmployeeUnit& operator=(const EmployeeUnit&) = delete;

  // Opens a unit unless one is open.
  void Begin() {
    if (open_) return;
    connection_.BeginTransaction();
    open_ = true;
  }
  // Writes the closed employee's lines the data set holds (a few are held at a time,
  // as searching them costs more the more there are); commits after every kBatch
  // closed employees.
  void EmployeeClosed() {
    lines_.Data().WriteStaged();
    if (++closedInUnit_ >= kBatch) Commit();
  }
  // Commits the open unit, if any.
  void Commit() {
    if (!open_) return;
    lines_.WriteHeldLines();
    connection_.Commit();
    open_ = false;
    closedInUnit_ = 0;
  }

 private:
  static constexpr int kBatch = 64;
  db::Connection& connection_;
  PayslipLineSet& lines_;
  bool open_ = false;
  int closedInUnit_ = 0;
};

}  // namespace payslip::lines
