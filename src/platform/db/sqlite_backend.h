#pragma once

#include <memory>
#include <string>

#include "platform/db/backend.h"

struct sqlite3;

namespace payslip::db {

// Application id stamped into every payroll database file, so that opening a
// file that is not one fails clearly instead of finding no tables.
inline constexpr int kPayrollApplicationId = 0x50534C50;  // "PSLP"

// Table of the database's own bookkeeping: which tables are encrypted and their password.
inline constexpr const char* kTableRegister = "payslip_tables";

// Opens an existing SQLite payroll database file for reading and writing.
// Throws DbError when the file is missing or is not a payroll database.
std::unique_ptr<Backend> OpenSqliteBackend(const std::string& file);

// Creates a new, empty SQLite database file stamped as a payroll database.
// REQUIRES: no file at `file`.
std::unique_ptr<Backend> CreateSqliteBackend(const std::string& file);

}  // namespace payslip::db
