#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace payslip::db {
class Query;
}

namespace payslip::query {

// Appends the base employee selection to `query`: the employee and service columns
// every employee list of the module reads, over EMPLOYEE and EMPSERV, restricted to
// the service records of `userId`. The caller appends QueryClause, AccessClause and
// its own `order by`. On free tables the query is first given the table password
// for EMPLOYEE and EMPSERV.
void AddBaseEmployeeSelect(db::Query& query, std::string_view userId);

// The lines AddBaseEmployeeSelect appends.
std::vector<std::string> BaseEmployeeSelectLines(std::string_view userId);

}  // namespace payslip::query
