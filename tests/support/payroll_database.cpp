/*
 * Builds a payroll database with selected tables left out, opens a connection to it, and gives
 * tests helpers that insert rows and count them in encrypted tables.
 */
#include "support/payroll_database.h"

#include <algorithm>

#include "payroll/payroll_tables.h"
#include "payroll/table_password.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

namespace payslip::testing {

// path_ can use dir_ here because dir_ is declared before it and so is constructed first. Free
// tables go in the folder "data", and a dictionary goes in the file "payroll.add".
PayrollDatabase::PayrollDatabase(bool freeTables, std::vector<std::string> without)
    : path_(freeTables ? dir_.File("data") : dir_.File("payroll.add")) {
  std::vector<db::TableSchema> tables = payroll::PayrollTables();
  // Any schema whose name appears in `without` is dropped before the database is created.
  std::erase_if(tables, [&](const db::TableSchema& table) {
    return std::find(without.begin(), without.end(), table.name) != without.end();
  });
  db::CreateDatabase(path_, tables, std::string(payroll::kTablePassword), false);
  connection_.connectPath = path_;
  connection_.Open();
}

void PayrollDatabase::Insert(const std::string& table,
                             std::initializer_list<std::pair<std::string, std::string>> values) {
  db::Table data(connection_, "Insert");
  data.tableName = table;
  data.EnableEncryption(std::string(payroll::kTablePassword));
  data.Open();
  data.Append();
  // Only the named columns are set; the row is posted once, after all of them.
  for (const auto& [field, value] : values) data.FieldByName(field).SetText(value);
  data.Post();
  data.Close();
}

long long PayrollDatabase::Count(const std::string& table, const std::string& column,
                                 const std::string& value) {
  db::Query query(connection_, "Count");
  // The table and column names are joined into the SQL text, while the compared value is bound as
  // a parameter.
  query.sql.Add("SELECT COUNT(*) AS N FROM " + table);
  if (!column.empty()) {
    query.sql.Add("WHERE " + column + " = :VALUE");
    query.ParamByName("VALUE").SetText(value);
  }
  query.EnableEncryption(std::string(payroll::kTablePassword));
  query.Open();
  return query.FieldByName("N").AsInteger();
}

}  // namespace payslip::testing
