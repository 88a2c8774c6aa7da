#pragma once

#include <string>

#include "platform/db/data_set.h"
#include "platform/db/query.h"

namespace payslip::db {
class Connection;
}

namespace payslip::data {

// Appends a row to `log` (an open live query over ERRORLOG) with USERID and MSG
// set, and posts it. Database errors pass through.
void AppendLogRow(db::DataSet& log, const std::string& userId, const std::string& message);

// The error logger of one validation: the user's ERRORLOG rows through the live
// query adsqryLog, and their listing. Set userId before use; the usual order is
// Clear, Open, Add per problem, PrintListing.
class TDataModule_LOGGER {
 public:
  explicit TDataModule_LOGGER(db::Connection& connection);

  // The user whose rows the logger reads, writes and deletes.
  std::string userId;

  db::Query adsqryLog;
  db::DataSource DataSourceLog{&adsqryLog};

  // Opens adsqryLog over the user's rows. Any failure is raised again as a plain
  // std::runtime_error carrying the same message.
  bool Open();
  // Deletes the user's rows (adsqryLog is closed and keeps the delete statement
  // until the next Open). Failures are raised again as in Open.
  void Clear();
  // Appends a row for the user with `message`. Database errors pass through
  // (adsqryLog must be open).
  void Add(const std::string& message);
  // Prints the error checking listing of adsqryLog's rows on the screen preview when
  // its current row has a user id, that is when a row was added or read; otherwise
  // (and when closed) does nothing.
  void PrintListing();
};

}  // namespace payslip::data
