#pragma once

#include <vector>

#include "platform/db/schema.h"

namespace payslip::payroll {

// Every table of the payroll database that the module reads or writes: the host's
// payroll results, employee master and setup tables, the module's own work and
// output tables, and the stored employee queries. Each table carries its columns,
// its key orders as indexes and whether it is encrypted on a free-table connection
// (reached only with kTablePassword). Built once; the reference stays valid.
const std::vector<db::TableSchema>& PayrollTables();

// The tables of the remote pay advice database, a database of its own that the
// web self-service reads: its employee rows, login passwords, published payslips
// and log. None is encrypted.
const std::vector<db::TableSchema>& RemoteAdviceTables();

}  // namespace payslip::payroll
