#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace payslip::db {

// Upper-case ASCII copy.
std::string UpperCase(std::string_view text);
// True when both texts are equal ignoring ASCII case.
bool SameName(std::string_view a, std::string_view b);
// A table name as the module writes it ("P_htrx.ADT", "\"EMPLOYEE.ADT\"") reduced
// to the stored name's key: upper case, without quotes and without ".ADT".
std::string TableKey(std::string_view table);
// Splits "A;B;C" (blanks around names ignored) into upper-case names.
std::vector<std::string> SplitFieldNames(std::string_view fields);
// Text without trailing blanks.
std::string_view TrimRight(std::string_view text);

}  // namespace payslip::db
