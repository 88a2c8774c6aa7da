#pragma once

#include <string>
#include <string_view>

namespace payslip::db {

// True when `connectPath` names a database on a PostgreSQL server: it starts with
// "postgresql://" or "postgres://".
bool IsServerPath(std::string_view connectPath);

// A server connect path taken apart. The client's own query parameter
// "tables=free" (or "tables=dictionary", the default) chooses how the payroll tables
// are reached and is not passed to the server.
struct ServerPath {
  std::string conninfo;     // the connect path as libpq reads it
  bool freeTables = false;  // tables=free: encrypted tables need their table password
};

// Reads a server connect path. Throws DbError for an unknown "tables=" value.
ServerPath ParseServerPath(std::string_view connectPath);

// `conninfo` with the schema search path set to `schema` (a plain lower-case name).
std::string WithSearchPath(const std::string& conninfo, const std::string& schema);

// The connect path without its password, for messages.
std::string ShownServerPath(std::string_view connectPath);

}  // namespace payslip::db
