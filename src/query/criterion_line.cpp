/*
 * Turns one typed criteria line into a Criterion, raising CriterionLineError at the first field
 * the criteria grid would not accept. The code splits three fields from the left and two from the
 * right, then checks the number, the operator, the widths and the relation, in that order.
 */
#include "query/criterion_line.h"

#include <cctype>
#include <tuple>
#include <vector>

namespace payslip::query {
namespace {

// Counts UTF-8 characters rather than bytes by skipping continuation bytes (10xxxxxx). For
// example, "é" is two bytes but counts as 1.
int Characters(const std::string& text) {
  int count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

}  // namespace

Criterion ParseCriterionLine(const std::string& given) {
  std::vector<std::string> left;
  std::size_t from = 0;
  for (int i = 0; i < 3; ++i) {
    const std::size_t bar = given.find('|', from);
    if (bar == std::string::npos) {
      throw CriterionLineError("line '" + given +
                               "' needs six fields STATUS|NO|OP|VALUE|STATUS2|REL");
    }
    left.push_back(given.substr(from, bar - from));
    from = bar + 1;
  }
  // Example "(|12|Like|a|b|)|AND": the left fields are "(", "12" and "Like", and rest "a|b|)|AND"
  // yields REL "AND", STATUS2 ")" and VALUE "a|b".
  std::string rest = given.substr(from);
  const std::size_t relBar = rest.rfind('|');
  // When the last bar is at position 0 no earlier bar can exist, so the second search is skipped
  // and the line is refused.
  const std::size_t status2Bar =
      relBar == std::string::npos || relBar == 0 ? std::string::npos : rest.rfind('|', relBar - 1);
  if (relBar == std::string::npos || status2Bar == std::string::npos) {
    throw CriterionLineError("line '" + given +
                             "' needs six fields STATUS|NO|OP|VALUE|STATUS2|REL");
  }
  Criterion row;
  row.status = left[0];
  const std::string& number = left[1];
  for (char c : number) {
    if (!std::isdigit(static_cast<unsigned char>(c))) {
      throw CriterionLineError("line '" + given + "': NO '" + number + "' is not a field number");
    }
  }
  // Nine digits stay below the int limit, so std::stoi cannot overflow. An empty NO gives 0.
  if (number.size() > 9) {
    throw CriterionLineError("line '" + given + "': NO '" + number + "' is not a field number");
  }
  row.fieldNo = number.empty() ? 0 : std::stoi(number);
  row.op = StoredOperator(left[2]);
  if (row.op.empty()) {
    throw CriterionLineError("line '" + given + "': OP '" + left[2] +
                             "' is not offered (>, >=, <, <=, <>, =, Like)");
  }
  row.value = rest.substr(0, status2Bar);
  row.status2 = rest.substr(status2Bar + 1, relBar - status2Bar - 1);
  row.relation = rest.substr(relBar + 1);
  // A longer text would be stored cut, and a cut value selects other employees.
  for (const auto& [name, text, width] :
       {std::tuple{"STATUS", row.status, 3}, std::tuple{"VALUE", row.value, 40},
        std::tuple{"STATUS2", row.status2, 3}}) {
    if (Characters(text) > width) {
      throw CriterionLineError("line '" + given + "': " + name + " takes at most " +
                               std::to_string(width) + " characters");
    }
  }
  // The drop-down's blank choice is stored as no relation.
  if (row.relation == " ") row.relation.clear();
  if (row.relation != "AND" && row.relation != "OR" && !row.relation.empty()) {
    throw CriterionLineError("line '" + given + "': REL '" + row.relation +
                             "' is not offered (AND, OR or empty)");
  }
  return row;
}

}  // namespace payslip::query
