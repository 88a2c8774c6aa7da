#pragma once

#include <stdexcept>

namespace payslip::query {

// A stored query that cannot be turned into a selection, or an editor action the
// window refuses; what() is the text the person sees.
class QueryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace payslip::query
