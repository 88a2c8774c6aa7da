/*
 * Gives the table password only when a data set's own connection reaches free tables. On a
 * dictionary connection, nothing is given.
 */
#include "data/table_access.h"

#include "payroll/table_password.h"
#include "platform/db/connection.h"
#include "platform/db/data_set.h"

namespace payslip::data {

std::string TablePassword() { return payroll::kTablePassword; }

bool NeedsTablePassword(db::Connection& connection) { return !connection.IsDictionary(); }

void EnableTablePassword(db::DataSet& dataSet) {
  // The check uses the data set's own connection each time, not one fixed connection.
  if (NeedsTablePassword(dataSet.GetConnection())) dataSet.EnableEncryption(TablePassword());
}

void GiveTablePassword(db::DataSet& dataSet, std::string_view table) {
  if (NeedsTablePassword(dataSet.GetConnection())) {
    dataSet.AddTablePassword(std::string(table), TablePassword());
  }
}

}  // namespace payslip::data
