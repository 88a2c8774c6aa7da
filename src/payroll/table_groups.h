#pragma once

#include <vector>

#include "platform/db/schema.h"

// The payroll tables by meaning; PayrollTables() lists them all.
namespace payslip::payroll {

// Pay run results of the host: transaction headers, their details, year-to-date
// bases, claims and the smaller per-period tables.
std::vector<db::TableSchema> PayrollResultTables();
// Employee master, service records, bank accounts, career, free fields, leave and
// medical entitlements.
std::vector<db::TableSchema> EmployeeTables();
// Company setup, codes, pay groups, levies, schemes and the custom parameters.
std::vector<db::TableSchema> SetupTables();
// Tables the module fills: payslip lines, work tables, pay advice, log, audit and
// the history tables of the claim transfer.
std::vector<db::TableSchema> ModuleTables();
// Stored employee queries and the field catalogue and value lists of their editor.
std::vector<db::TableSchema> QueryTables();

// Column sets that more than one table shares.

// A transaction header (P_HTRX, and OP_HTRX which the report reads in its place).
std::vector<db::ColumnSchema> TransactionHeaderColumns();
// An allowance and deduction entry (P_DTRXAW, OP_DTRXAW).
std::vector<db::ColumnSchema> AllowanceEntryColumns();
// Year-to-date CPF wage bases (YTDEMPL, OYTDEMPL).
std::vector<db::ColumnSchema> YearToDateColumns();
// An internet pay advice row (local and remote TPAYSLIP).
std::vector<db::ColumnSchema> PayAdviceColumns();
// A self-service login row (local and remote INTPASS).
std::vector<db::ColumnSchema> LoginPasswordColumns();
// A log row (local and remote ERRORLOG).
std::vector<db::ColumnSchema> LogColumns();

}  // namespace payslip::payroll
