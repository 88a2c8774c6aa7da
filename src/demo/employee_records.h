#pragma once

#include <cstdint>
#include <vector>

#include "demo/calendar.h"
#include "demo/workforce.h"

namespace payslip::db {
class Connection;
}

namespace payslip::demo {

// Writes the employee master (EMPLOYEE), the service records of the users
// allowed to see each employee (EMPSERV), the free fields (EMPMISC) and the
// career history up to the current salary (EMP_PROS).
void WriteEmployeeRecords(db::Connection& connection, std::uint64_t seed,
                          const std::vector<DemoEmployee>& employees, const Period& period);

}  // namespace payslip::demo
