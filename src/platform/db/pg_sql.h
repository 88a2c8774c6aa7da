#pragma once

#include <string>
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
// width text compares without trailing blanks by its column type), and a WHERE of a
// bare 1 or 0 becomes TRUE or FALSE. Throws DbError for text it cannot read.
PgSql AdaptSqlForPg(const std::string& sql);

}  // namespace payslip::db
