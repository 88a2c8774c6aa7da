#pragma once

#include <string>
#include <string_view>

namespace payslip::db {
class Connection;
class DataSet;
}  // namespace payslip::db

// The table password rule of the module's data sets: on a connection over free
// tables, encrypted tables open and statements over them run only with the table
// password; on a data-dictionary connection nothing is given.
namespace payslip::data {

// The table password, for callers that give it themselves.
std::string TablePassword();

// True when `connection` reaches free tables, so table passwords must be given.
// REQUIRES: connection open.
bool NeedsTablePassword(db::Connection& connection);

// On free tables: `dataSet` reads every encrypted table with the table password
// (a table's encryption, or a statement's encryption as a whole).
void EnableTablePassword(db::DataSet& dataSet);

// On free tables: `dataSet` (a statement) reads `table` with the table password.
void GiveTablePassword(db::DataSet& dataSet, std::string_view table);

}  // namespace payslip::data
