#pragma once

#include <stdexcept>
#include <string>

#include "query/criterion.h"

namespace payslip::query {

// A criteria line written as text is not one the editor's grid offers.
class CriterionLineError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Reads "STATUS|NO|OP|VALUE|STATUS2|REL": the first three fields split from the
// left and the last two from the right, so VALUE may hold "|". NO is a field
// number (empty: none), OP one of the OP drop-down's values (">", ">=", "<", "<=",
// "<>", "=", "Like"; stored "%" for Like), REL "AND", "OR", a blank or empty. FIELD,
// DESCRIPTION and TYPE stay empty; STATUS and STATUS2 take 3 characters, VALUE 40: the field
// catalogue fills them. Raises CriterionLineError naming what the grid does not offer.
Criterion ParseCriterionLine(const std::string& given);

}  // namespace payslip::query
