/*
 * Derives the limit on user ids from the PAYSLIP table schema and checks ids against it after
 * trailing blanks are trimmed.
 */
#include "host/user_id.h"

#include <stdexcept>

#include "payroll/payroll_tables.h"
#include "platform/db/names.h"
#include "platform/types/utf8_text.h"

namespace payslip::host {

std::size_t UserIdWidth() {
  // Looked up once and cached; a schema without PAYSLIP.USERID raises logic_error on the first
  // call.
  static const std::size_t width = [] {
    for (const db::TableSchema& table : payroll::PayrollTables()) {
      if (!db::SameName(table.name, "PAYSLIP")) continue;
      for (const db::ColumnSchema& column : table.columns) {
        if (db::SameName(column.name, "USERID")) return static_cast<std::size_t>(column.width);
      }
    }
    throw std::logic_error("the payroll tables have no PAYSLIP.USERID");
  }();
  return width;
}

std::string UserIdKey(std::string_view userId) { return std::string(db::TrimRight(userId)); }

std::optional<std::string> UserIdProblem(std::string_view userId) {
  const std::size_t length = Utf8Length(UserIdKey(userId));
  // Length counts UTF-8 characters, not bytes: with a width of 10, "ADMIN   " trims to 5 and
  // passes.
  if (length <= UserIdWidth()) return std::nullopt;
  return "User id \"" + UserIdKey(userId) + "\" is too long: it has " + std::to_string(length) +
         " characters and a user id may have at most " + std::to_string(UserIdWidth());
}

}  // namespace payslip::host
