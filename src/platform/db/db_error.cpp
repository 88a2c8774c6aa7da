#include "platform/db/db_error.h"

namespace payslip::db {

// Joins message and statement into what(), keeping both apart for Message and Statement.
DbError::DbError(const std::string& message, std::string statement)
    : std::runtime_error(statement.empty() ? message : message + " -- statement: " + statement),
      message_(message),
      statement_(std::move(statement)) {}

}  // namespace payslip::db
