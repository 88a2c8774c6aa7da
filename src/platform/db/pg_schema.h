#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/schema.h"

namespace payslip::db {

class PgSession;

// The hidden column of every payroll table on a server: the stable row id the data
// sets find a row by (as the embedded engine's rowid). Never part of "*" results.
inline constexpr const char* kPgRowId = "rowid";

// Statements each server session runs once: the embedded dialect's functions and the
// catalogue views (system_columns, system_tables) as temporary objects of the session.
const std::string& PgSessionSetupSql();

// The declaration the client knows ("CHAR(12)", "MONEY_REAL", "DATE") for a column type
// as the server formats it ("character(12)", "numeric(19,4)", "payslip_date").
std::string DeclarationOfPgType(std::string_view serverType);

// Creates the column types payroll tables use in `schema` unless they are there.
void CreatePgTypes(PgSession& session, const std::string& schema);
// Creates `tables` and the table register in `schema` (types from `typeSchema`);
// encrypted tables take `tablePassword`. Runs inside the caller's transaction.
void CreatePgTables(PgSession& session, const std::string& schema, const std::string& typeSchema,
                    const std::vector<TableSchema>& tables, const std::string& tablePassword);

// A name as the server stores it: lower case, in double quotes.
std::string PgName(std::string_view name);

}  // namespace payslip::db
