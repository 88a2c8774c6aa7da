#pragma once

#include <string>
#include <string_view>

// Text keys as the payroll tables hold them: fixed-width, so trailing blanks do not
// count. User ids, periods, employee numbers, cycle and setup codes and the
// descriptions that lines are merged by are compared this way in memory too.
namespace payslip::lines {

// `text` without its trailing blanks.
std::string KeyText(std::string_view text);

// Whether `a` and `b` are the same key: equal once trailing blanks are dropped.
bool SameKey(std::string_view a, std::string_view b);

}  // namespace payslip::lines
