/*
 * MakeSource looks up the table's schema on the connection and throws DbError when it is absent.
 * It reads the table through a KeysetSource given an empty string and no pairs. CheckAccess hands
 * the connection the table's passwords.
 */
#include "platform/db/table.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/keyset_source.h"

namespace payslip::db {

std::unique_ptr<RowSource> Table::MakeSource() {
  std::optional<TableSchema> schema = GetConnection().DescribeTable(tableName);
  if (!schema) throw DbError("Table " + tableName + " not found");
  return std::make_unique<KeysetSource>(GetConnection().Db(), *schema, std::string(),
                                        std::vector<std::pair<std::string, Value>>{});
}

void Table::CheckAccess() { GetConnection().CheckTableAccess(tableName, PasswordsFor(tableName)); }

}  // namespace payslip::db
