#pragma once

#include <string_view>

namespace payslip::payroll {

// The password of the encrypted payroll tables. On a free-table connection every
// data set and statement over an encrypted table gives it before first use; on a
// data-dictionary connection it is never given.
constexpr std::string_view kTablePassword = "KWELD7384";

}  // namespace payslip::payroll
