#pragma once

namespace payslip::db {
class Connection;
}

namespace payslip::demo {

// Writes the code descriptions (CODE) of departments, categories,
// occupations, cost centres, divisions, sections, branches, the company,
// races and leave.
void WriteCodeTables(db::Connection& connection);

// Writes the pay groups of `year` with their twelve periods (PGRP_HDR, PGRP_TRX).
void WritePayGroups(db::Connection& connection, int year);

}  // namespace payslip::demo
