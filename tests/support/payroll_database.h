#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "support/temp_dir.h"

namespace payslip::testing {

// A fresh payroll database holding every payroll table except `without`: free
// tables in a folder (encrypted tables then need the table password) or a data
// dictionary. The connection is open.
class PayrollDatabase {
 public:
  explicit PayrollDatabase(bool freeTables = true, std::vector<std::string> without = {});
  PayrollDatabase(const PayrollDatabase&) = delete;
  PayrollDatabase& operator=(const PayrollDatabase&) = delete;

  // The connect path: the folder or the ".add" file.
  const std::string& Path() const { return path_; }
  db::Connection& Connection() { return connection_; }
  const TempDir& Dir() const { return dir_; }

  // Appends a row to `table`, setting text columns by name (other columns stay empty).
  void Insert(const std::string& table,
              std::initializer_list<std::pair<std::string, std::string>> values);
  // Number of rows of `table` whose `column` equals `value` (all rows when `column` is empty).
  long long Count(const std::string& table, const std::string& column = {},
                  const std::string& value = {});

 private:
  TempDir dir_;
  std::string path_;
  db::Connection connection_;
};

}  // namespace payslip::testing
