#pragma once

#include "platform/db/connection.h"
#include "platform/db/db_error.h"

namespace payslip::slip {

// One write transaction of the report form's work (the home/host split, the claim
// transfer): everything it wrote is kept by Commit, or rolled back when an error or
// a stop leaves it open.
class WriteUnit {
 public:
  // Begins the transaction. REQUIRES: no transaction open on `connection`.
  explicit WriteUnit(db::Connection& connection) : connection_(connection) {
    connection_.BeginTransaction();
  }
  ~WriteUnit() {
    if (!open_) return;
    // Guarded: the error that unwinds the work is the one to report.
    try {
      connection_.Rollback();
    } catch (const db::DbError&) {
    }
  }
  WriteUnit(const WriteUnit&) = delete;
  WriteUnit& operator=(const WriteUnit&) = delete;

  // Keeps what was written.
  void Commit() {
    connection_.Commit();
    open_ = false;
  }

 private:
  db::Connection& connection_;
  bool open_ = true;
};

}  // namespace payslip::slip
