#pragma once

#include <string_view>

namespace payslip::db {
class Connection;
}

namespace payslip::demo {

// The demo company.
inline constexpr std::string_view kCompanyName = "MERLION PRECISION ENGINEERING PTE LTD";
inline constexpr std::string_view kCompanyCode = "MPE";

// Users of the demo database: ADMIN sees every employee, CLERK only the
// non-management staff outside Finance and Human Resources.
inline constexpr std::string_view kAdminUser = "ADMIN";
inline constexpr std::string_view kClerkUser = "CLERK";

// Writes the company setup of `year`: payslip print settings (PAYPARA,
// PAYPARA2), the company row of the year (PAYPARA1), custom parameters
// (CUSTOM) and two stored employee queries (QUERYHD, QUERY).
void WriteCompanySetup(db::Connection& connection, int year);

}  // namespace payslip::demo
