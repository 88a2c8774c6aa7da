#include "platform/db/row_source.h"

#include "platform/db/db_error.h"
#include "platform/db/names.h"

namespace payslip::db {

int ColumnIndexOf(const std::vector<ColumnInfo>& columns, const std::string& name,
                  const std::string& table) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (SameName(columns[i].name, name)) return static_cast<int>(i);
  }
  throw DbError("Field '" + name + "' not found" + (table.empty() ? "" : " in table " + table));
}

Value BlankOf(FieldType type) {
  return IsNumeric(type) ? Value{std::int64_t{0}} : Value{std::string()};
}

}  // namespace payslip::db
