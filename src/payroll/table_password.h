#pragma once

#include <string>

#include "util/table_password_cipher.h"

namespace payslip::payroll {

// The password of the encrypted payroll tables. On a free-table connection every
// data set and statement over an encrypted table gives it before first use; on a
// data-dictionary connection it is never given. The module holds it only in its
// enciphered form and deciphers it once, when the library is loaded.
inline const std::string kTablePassword = util::DecipherTablePassword();

}  // namespace payslip::payroll
