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

// How an existing database is opened.
struct OpenOptions {
  // Reading only; also chosen when the file or its folder cannot be written.
  bool readOnly = false;
  // How long a statement waits for another program's lock before it fails.
  int busyTimeoutMs = 10'000;
};

// Opens an existing SQLite payroll database file. Throws DbError saying what is
// wrong: the file is missing, is not a payroll database, is damaged, or cannot be
// read. A file or folder this process may not change opens for reading; a write then
// fails naming the reason.
std::unique_ptr<Backend> OpenSqliteBackend(const std::string& file,
                                           const OpenOptions& options = {});

// Creates a new, empty SQLite database file stamped as a payroll database.
// REQUIRES: no file at `file`.
std::unique_ptr<Backend> CreateSqliteBackend(const std::string& file);

}  // namespace payslip::db
