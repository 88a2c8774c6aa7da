#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace payslip::db {

// A statement of the embedded engine's SQL made fit for a PostgreSQL server.
struct PgSql {
  std::string sql;                      // server SQL with "$1" parameters
  std::vector<std::string> parameters;  // upper-case names; parameter $n is parameters[n-1]
  std::string insertTable;              // lower-case target of an INSERT, else empty
};

// Adapts SQL written for the embedded engine (as the translator and the data sets
// write it) to the server: ":NAME" parameters become "$n", quoted names are stored in
// lower case, the engine's functions become the server's (IFNULL, instr, date('now',
// 'localtime'), CAST to INTEGER/REAL/BLOB) or the session's own (ads_right,
// ads_locate, space, truncate, strftime, pragma_table_info), COLLATE RTRIM goes (fixed-
// width text compares without trailing blanks by its column type), a WHERE of a bare 1
// or 0 becomes TRUE or FALSE, and the names of an INSERT's column list are quoted
// (words the server reserves, such as DESC, stay names). Throws DbError for text it cannot read.
// `isText` tells whether a column of a table (both as written) holds text: the stand-in
// for a null key in an order must take the column's kind on the server.
using PgColumnIsText = std::function<bool(std::string_view table, std::string_view column)>;
PgSql AdaptSqlForPg(const std::string& sql, const PgColumnIsText& isText);

}  // namespace payslip::db
