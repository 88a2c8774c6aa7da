#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/grid.h"

namespace payslip::query {

// Where the editor's value picker takes a criteria row's value from: the calendar
// (a date field) or a lookup over a statement.
struct ValueSource {
  bool calendar = false;
  // The lookup's statement lines and its named parameters (name, value).
  std::vector<std::string> sql;
  std::vector<std::pair<std::string, std::string>> params;
  std::vector<ui::GridColumn> columns;
  // The field of the chosen row that becomes the value.
  std::string valueField;
  // Employees: left out when not active in the payroll year.
  bool employees = false;
};

// What the picker offers for a row of `type` on `field`; nullopt: nothing (the value
// stays as typed). The employee lists are the user's (`userId`) within
// `accessClause`; pay groups and levy classes those of `payrollYear`.
std::optional<ValueSource> ValueSourceFor(const std::string& type, const std::string& field,
                                          const std::string& userId,
                                          const std::string& accessClause,
                                          const std::string& payrollYear);

}  // namespace payslip::query
