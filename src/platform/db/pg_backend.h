#pragma once

#include <memory>
#include <string>

#include "platform/db/backend.h"
#include "platform/db/sqlite_backend.h"

namespace payslip::db {

// Opens the payroll database of a PostgreSQL server at `conninfo` (a postgresql:// path
// as libpq reads it; the schema is the session's search path, normally "public").
// Throws DbError naming the server when it cannot be reached, and when the database
// holds no payroll tables. Statements take the embedded engine's SQL: the backend
// adapts it to the server (see AdaptSqlForPg) and gives back values as that engine
// would (fixed-width text without trailing blanks, money and other decimals as reals,
// logical values and truth values as 0/1, dates as "YYYY-MM-DD" text).
std::unique_ptr<Backend> OpenPgBackend(const std::string& conninfo,
                                       const OpenOptions& options = {});

}  // namespace payslip::db
