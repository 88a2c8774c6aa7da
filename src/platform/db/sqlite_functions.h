#pragma once

struct sqlite3;

namespace payslip::db {

// Readies a SQLite connection for statements translated from the module's dialect:
// registers the dialect's functions that SQLite lacks (ads_right, ads_locate, space,
// repeat, truncate) and makes double-quoted names always names, as the dialect reads
// them (SQLite would otherwise take an unknown "NAME" for the text 'NAME'). Throws
// DbError when SQLite refuses.
void RegisterDialectFunctions(sqlite3* db);

}  // namespace payslip::db
