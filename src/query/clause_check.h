#pragma once

#include <string>

namespace payslip::db {
class Connection;
}

namespace payslip::query {

// The editor's test of a selection condition: opens the employees of `userId`
// narrowed by `clause` and closes them again. Raises QueryError "Invalid Query
// String Found ! " + the statement when the database refuses it.
// REQUIRES: connection open.
void TestQueryClause(db::Connection& connection, const std::string& userId,
                     const std::string& clause);

}  // namespace payslip::query
