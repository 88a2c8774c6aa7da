#pragma once

#include <string>
#include <vector>

namespace payslip::db {
class DataSet;
}

namespace payslip::query {

// One criteria row of a stored query (a QUERY record), as read or as typed.
struct Criterion {
  std::string status;  // before the condition: "(" or empty
  int fieldNo = 0;
  std::string description;
  std::string op;  // ">", ">=", "<", "<=", "<>", "=" or "%" (Like)
  std::string value;
  std::string status2;   // after the condition: ")" or empty
  std::string relation;  // "AND", "OR" or empty
  std::string type;      // "D" date, "A" text, others
  std::string field;     // column of EMPLOYEE or EMPSERV
};

// The criteria rows of `code` in `criteria` (a QUERY data set in CODE;ID order),
// read from its first row of that code while CODE equals it. Moves the data set.
std::vector<Criterion> ReadCriteria(db::DataSet& criteria, const std::string& code);

// The comparisons the OP drop-down offers, as shown (">", ..., "Like").
const std::vector<std::string>& OperatorChoices();
// The stored form of a shown comparison ("Like" -> "%"); empty when not offered.
std::string StoredOperator(const std::string& shown);
// The shown form of a stored comparison ("%" -> "Like").
std::string ShownOperator(const std::string& stored);

}  // namespace payslip::query
