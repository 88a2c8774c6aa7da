/*
 * Checks the table schemas declared by PayrollTables and RemoteAdviceTables. General rules run
 * over both databases: unique table and column names, index fields that name columns of their
 * table, at most one autoincrement column, and widths on text columns only. Fact tables then pin
 * chosen columns, indexes, encryption flags and unqualified join columns of the payroll database.
 * The local helpers compare names without regard to case, and they split index field lists on ';'.
 */
#include "payroll/payroll_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/table_password.h"

namespace payslip::payroll {
namespace {

using db::ColumnSchema;
using db::FieldType;
using db::IndexSchema;
using db::TableSchema;

// Each char goes through unsigned char because std::toupper is undefined for negative values other
// than EOF.
std::string Upper(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

// getline gives no part for an empty string and no empty last part after a trailing ';', but it
// keeps empty parts between two ';'.
std::vector<std::string> SplitFields(const std::string& fields) {
  std::vector<std::string> parts;
  std::stringstream stream(fields);
  std::string part;
  while (std::getline(stream, part, ';')) parts.push_back(part);
  return parts;
}

// Returns the first table whose name matches without regard to case, or nullptr. The pointer
// points into the vector passed in.
const TableSchema* FindTable(const std::vector<TableSchema>& tables, std::string_view name) {
  for (const auto& table : tables) {
    if (Upper(table.name) == Upper(name)) return &table;
  }
  return nullptr;
}

const ColumnSchema* FindColumn(const TableSchema& table, std::string_view name) {
  for (const auto& column : table.columns) {
    if (Upper(column.name) == Upper(name)) return &column;
  }
  return nullptr;
}

// Matches the whole field list as text, so the fields must come in the same order:
// "CYCLE;PERIOD;EMPCODE" does not find "EMPCODE;PERIOD;CYCLE".
const IndexSchema* FindIndex(const TableSchema& table, std::string_view fields) {
  for (const auto& index : table.indexes) {
    if (Upper(index.fields) == Upper(fields)) return &index;
  }
  return nullptr;
}

// Both databases the module creates, for the checks that hold for every table.
struct Database {
  const char* name;
  // The function that returns that database's table list.
  const std::vector<TableSchema>& (*tables)();
};
const Database kDatabases[] = {{"payroll", PayrollTables}, {"remote", RemoteAdviceTables}};

// Names are compared upper-cased, so "Code" and "CODE" in one database count as a repeat.
TEST(PayrollTables, TableNamesAreUnique) {
  for (const auto& database : kDatabases) {
    std::set<std::string> seen;
    for (const auto& table : database.tables()) {
      EXPECT_FALSE(table.name.empty()) << database.name;
      EXPECT_TRUE(seen.insert(Upper(table.name)).second) << database.name << ": " << table.name;
    }
  }
}

TEST(PayrollTables, ColumnNamesAreUniquePerTable) {
  for (const auto& database : kDatabases) {
    for (const auto& table : database.tables()) {
      EXPECT_FALSE(table.columns.empty()) << table.name;
      std::set<std::string> seen;
      for (const auto& column : table.columns) {
        EXPECT_FALSE(column.name.empty()) << table.name;
        EXPECT_TRUE(seen.insert(Upper(column.name)).second) << table.name << "." << column.name;
      }
    }
  }
}

// Also rejects two indexes with the same field list, and checks each ';'-separated field against
// the table's own columns.
TEST(PayrollTables, IndexFieldsAreColumnsOfTheirTable) {
  for (const auto& database : kDatabases) {
    for (const auto& table : database.tables()) {
      std::set<std::string> seen;
      for (const auto& index : table.indexes) {
        EXPECT_TRUE(seen.insert(Upper(index.fields)).second)
            << table.name << " repeats index " << index.fields;
        const auto fields = SplitFields(index.fields);
        EXPECT_FALSE(fields.empty()) << table.name;
        for (const auto& field : fields) {
          EXPECT_NE(FindColumn(table, field), nullptr)
              << table.name << " index " << index.fields << " names " << field;
        }
      }
    }
  }
}

TEST(PayrollTables, AtMostOneAutoIncrementPerTable) {
  for (const auto& database : kDatabases) {
    for (const auto& table : database.tables()) {
      const auto count = std::count_if(table.columns.begin(), table.columns.end(),
                                       [](const auto& c) { return c.type == FieldType::kAutoInc; });
      EXPECT_LE(count, 1) << table.name;
    }
  }
}

// Text columns must have a positive width. Every other column must have width 0 and a known type.
TEST(PayrollTables, OnlyTextColumnsHaveAWidth) {
  for (const auto& database : kDatabases) {
    for (const auto& table : database.tables()) {
      for (const auto& column : table.columns) {
        if (column.type == FieldType::kText) {
          EXPECT_GT(column.width, 0) << table.name << "." << column.name;
        } else {
          EXPECT_EQ(column.width, 0) << table.name << "." << column.name;
          EXPECT_NE(column.type, FieldType::kUnknown) << table.name << "." << column.name;
        }
      }
    }
  }
}

TEST(PayrollTables, RemoteTablesAreNotEncrypted) {
  for (const auto& table : RemoteAdviceTables()) EXPECT_FALSE(table.encrypted) << table.name;
}

// Pins the password used by the encrypted tables' queries.
TEST(PayrollTables, TablePasswordIsTheModulesConstant) { EXPECT_EQ(kTablePassword, "KWELD7384"); }

struct ColumnFact {
  const char* table;
  const char* column;
  FieldType type;
  // Width is 0 for every non-text column.
  int width;
};

// Names are looked up as written, including "FIELD NAME" with a blank and "HOME_SPLIT%". EMPMISC
// shows that BOOLEAN1 is a one-character text column, while CHECKFLAG2 is logical.
const ColumnFact kColumnFacts[] = {
    {"P_HTRX", "EMPCODE", FieldType::kText, 12},
    {"P_HTRX", "PERIOD", FieldType::kText, 6},
    {"P_HTRX", "CYCLE", FieldType::kText, 1},
    {"P_HTRX", "PAYDAY", FieldType::kReal, 0},
    {"P_HTRX", "NETT_WAGE", FieldType::kMoney, 0},
    {"P_HTRX", "CHEQNO", FieldType::kInteger, 0},
    {"P_DTRXAW", "NO", FieldType::kAutoInc, 0},
    {"P_DTRXAW", "ALLW_DED_CODE", FieldType::kText, 8},
    {"P_DTRXAW", "BASE_WAGE", FieldType::kMoney, 0},
    {"P_DTRXSF", "SHIFT_STATUS", FieldType::kInteger, 0},
    {"EMP_BNK", "BANK_AC_NO", FieldType::kText, 18},
    {"EMP_BNK", "PERCENT", FieldType::kReal, 0},
    {"EMP_PROS", "PAY_EFFECTIVE_DATE", FieldType::kDate, 0},
    {"EMPMISC", "CHAR13", FieldType::kText, 50},
    {"EMPMISC", "BOOLEAN1", FieldType::kText, 1},
    {"EMPMISC", "CHECKFLAG2", FieldType::kLogical, 0},
    {"MEDICAL", "TRANSFER_TO_PAYROLL", FieldType::kLogical, 0},
    {"PAYPARA", "IS_PRN_ZEROAMT", FieldType::kText, 1},
    {"PAYPARA", "PAYSLIP_FOOTER", FieldType::kMemo, 0},
    {"PAYPARA1", "PAYSLIP_GAP", FieldType::kSmallInt, 0},
    {"PAYPARA1", "COMPANY", FieldType::kText, 40},
    {"PGRP_HDR", "YEAR", FieldType::kInteger, 0},
    {"LEAVESET", "PERIOD", FieldType::kText, 4},
    {"PAYSLIP", "ID", FieldType::kAutoInc, 0},
    {"PAYSLIP", "AMT5", FieldType::kMoney, 0},
    {"PAYSLIP", "AMT7", FieldType::kMoney, 0},
    {"PAYSLIP", "AMT8", FieldType::kMoney, 0},
    {"PAYSLIP", "DRATE1", FieldType::kMoney, 0},
    {"AUDITDET", "DATE", FieldType::kDate, 0},
    {"AUDITDET", "TIME", FieldType::kTime, 0},
    {"AUDITDET", "TRNNO", FieldType::kAutoInc, 0},
    {"AUDITDET", "OPERATION", FieldType::kText, 60},
    {"ERRORLOG", "MSG", FieldType::kText, 255},
    {"TPAYSLIP", "PAYSLIP", FieldType::kMemo, 0},
    {"TPAYSLIP", "TPAYSLIP", FieldType::kBlob, 0},
    {"CUSTOM", "PROGRAM", FieldType::kText, 25},
    {"QUERY", "ID", FieldType::kAutoInc, 0},
    {"QUERY", "VALUE", FieldType::kText, 40},
    {"EXPORT", "FIELD NAME", FieldType::kText, 30},
    {"P_HISTRPT1", "HOME_SPLIT%", FieldType::kReal, 0},
};

// ASSERT stops this test at the first missing table or column, because the checks after it would
// dereference nullptr.
TEST(PayrollTables, ColumnFacts) {
  for (const auto& fact : kColumnFacts) {
    const TableSchema* table = FindTable(PayrollTables(), fact.table);
    ASSERT_NE(table, nullptr) << fact.table;
    const ColumnSchema* column = FindColumn(*table, fact.column);
    ASSERT_NE(column, nullptr) << fact.table << "." << fact.column;
    EXPECT_EQ(column->type, fact.type) << fact.table << "." << fact.column;
    EXPECT_EQ(column->width, fact.width) << fact.table << "." << fact.column;
  }
}

struct IndexFact {
  const char* table;
  const char* fields;
  bool unique;
};

// The unique flag is checked only for these field lists; a table may have more indexes.
const IndexFact kIndexFacts[] = {
    {"P_HTRX", "EMPCODE;PERIOD;CYCLE;PAYDAY", false},
    {"P_HTRX", "EMPCODE;PERIOD;CYCLE", false},
    {"P_DTRXAW", "PERIOD;CYCLE;EMPCODE;ALLW_DED_CODE;NO", false},
    {"P_DTRXAW", "PERIOD;CYCLE;EMPCODE;ALLW_DED_CODE;RATE", false},
    {"P_DTRXAS", "PERIOD;CYCLE;EMPCODE;ABSENT_TYPE", true},
    {"P_DTRXF", "EMP_NO;PERIOD;ALLOWANCE", false},
    {"EMP_LVTX", "FIN_PERIOD;EMPCODE;LEAVE_CODE;YEAR;MONTH", true},
    {"EMP_BNK", "EMP_CODE;BANK_ID;BANK_AC_NO;CYCLE", false},
    {"PPARA_RD", "YEAR;RESTDAY_TYPE", true},
    {"PPARA_RD", "YEAR;RD_STATUS", false},
    {"FW_LEVY", "YEAR;CLASS;CATEGORY;PERIOD_PART", false},
    {"PGRP_TRX", "PAY_GROUP;PERIOD;TOTAL", false},
    {"CODE", "CATEGORY;CODE", false},
    {"PAYSLIP", "USERID;PERIOD;CYCLE;EMP_NO;ID", false},
    {"PAYSLIP", "USERID;EMP_NO;PRTLINE", false},
    {"PAYSLIP", "USERID;PERIOD;EMP_NO;DESC1", false},
    {"PAYSLIP", "USERID;PERIOD;CYCLE;EMP_NO", false},
    {"EMP_BKDS", "EMPCODE;BANK_ID;BANK_BRANCH;BANK_AC_NO", false},
    {"P_HIST1", "USERID;EMPCODE;ID;ALW_CODE;DESC01", false},
    {"P_HIST4", "USERID;EMP_CODE", false},
    {"TPAYSLIP", "EMPCODE;PERIOD;CYCLE", true},
    {"AUDITDET", "USERID;DATE;TIME;TRNNO", true},
    {"QUERYHD", "CODE", true},
    {"QUERY", "CODE;ID", true},
    {"QUERY", "CODE", false},
    {"MEDTBL", "TRNNO;ID", false},
    {"MEDSCHEME", "SCHEME_CODE;CLAIM_CODE;SUBCLAIM;CLAIMTYPE", false},
};

TEST(PayrollTables, IndexFacts) {
  for (const auto& fact : kIndexFacts) {
    const TableSchema* table = FindTable(PayrollTables(), fact.table);
    ASSERT_NE(table, nullptr) << fact.table;
    const IndexSchema* index = FindIndex(*table, fact.fields);
    ASSERT_NE(index, nullptr) << fact.table << " " << fact.fields;
    EXPECT_EQ(index->unique, fact.unique) << fact.table << " " << fact.fields;
  }
}

struct EncryptionFact {
  const char* table;
  bool encrypted;
};

const EncryptionFact kEncryptionFacts[] = {
    {"P_HTRX", true},    {"P_DTRXAW", true},  {"P_DTRXSF", true},     {"P_DTRXF", true},
    {"EMPLOYEE", true},  {"EMPSERV", true},   {"EMP_BNK", true},      {"EMPMISC", true},
    {"PAYPARA1", true},  {"PAYSLIP", true},   {"AUDITDET", true},     {"YTDEMPL", true},
    {"CASUAL", true},    {"TPAYSLIP", true},  {"EMP_BKDS", true},     {"OTH_EMP_BNK", true},
    {"P_HIST1", true},   {"OP_HTRX", true},   {"CODE", false},        {"CUSTOM", false},
    {"PAYPARA", false},  {"PAY_BANK", false}, {"LEAVESET", false},    {"EMP_LVTX", false},
    {"MEDISAVE", false}, {"PPARA_OT", false}, {"PPARA_RD", false},    {"P_HIST4", false},
    {"QUERYHD", false},  {"QUERY", false},    {"EXRATE", false},      {"ERRORLOG", false},
    {"MEDICAL", false},  {"EMAIL", false},    {"JOBORDER_HD", false},
};

TEST(PayrollTables, EncryptionFacts) {
  for (const auto& fact : kEncryptionFacts) {
    const TableSchema* table = FindTable(PayrollTables(), fact.table);
    ASSERT_NE(table, nullptr) << fact.table;
    EXPECT_EQ(table->encrypted, fact.encrypted) << fact.table;
  }
}

// The module's joins name many columns unqualified; such a column must live in
// exactly one table of its join.
struct UnqualifiedColumn {
  // A ';'-separated list that SplitFields breaks into table names.
  const char* join;  // the joined tables
  const char* column;
  // The one table of the join that must have the column.
  const char* owner;
};

constexpr const char* kLineJoin = "EMPLOYEE;EMPSERV;PAYSLIP";
constexpr const char* kTransactionJoin = "P_HTRX;EMPLOYEE;EMPSERV";
constexpr const char* kEmployeeJoin = "EMPLOYEE;EMPSERV";

// For example, PERIOD in the line join belongs to PAYSLIP, so EMPLOYEE and EMPSERV must not have a
// PERIOD column.
const UnqualifiedColumn kUnqualifiedColumns[] = {
    {kLineJoin, "PAY_GROUP", "EMPLOYEE"},
    {kLineJoin, "EMP_NAME", "EMPLOYEE"},
    {kLineJoin, "HIRED_DATE", "EMPLOYEE"},
    {kLineJoin, "TERMINATION_DATE", "EMPLOYEE"},
    {kLineJoin, "LOCAL_CURR_CODE", "EMPLOYEE"},
    {kLineJoin, "EMAIL_AC_NO", "EMPLOYEE"},
    {kLineJoin, "E_PASS", "EMPLOYEE"},
    {kLineJoin, "BANK_ID", "EMPLOYEE"},
    {kLineJoin, "DIVISION_CODE", "EMPLOYEE"},
    {kLineJoin, "DOB", "EMPLOYEE"},
    {kLineJoin, "PERIOD", "PAYSLIP"},
    {kLineJoin, "PRTLINE", "PAYSLIP"},
    {kTransactionJoin, "FUND_LEVY", "EMPLOYEE"},
    {kTransactionJoin, "CPF_WAGE", "P_HTRX"},
    {kTransactionJoin, "DAILY_RATE", "P_HTRX"},
    {kTransactionJoin, "HOURLY_RATE", "P_HTRX"},
    {kTransactionJoin, "CYCLE", "P_HTRX"},
    {kTransactionJoin, "PERIOD", "P_HTRX"},
    {kTransactionJoin, "EMPCODE", "P_HTRX"},
    {kEmployeeJoin, "USERID", "EMPSERV"},
    {kEmployeeJoin, "EMP_STATUS", "EMPSERV"},
    {kEmployeeJoin, "DEPARTMENT_CODE", "EMPLOYEE"},
    {kEmployeeJoin, "LAST_PAYMENT_DATE", "EMPLOYEE"},
};

// For each table of the join, having the column must equal being its owner. The owner must have it
// and every other joined table must lack it.
TEST(PayrollTables, UnqualifiedJoinColumnsHaveOneOwner) {
  for (const auto& fact : kUnqualifiedColumns) {
    for (const auto& name : SplitFields(fact.join)) {
      const TableSchema* table = FindTable(PayrollTables(), name);
      ASSERT_NE(table, nullptr) << name;
      const bool isOwner = Upper(name) == Upper(fact.owner);
      EXPECT_EQ(FindColumn(*table, fact.column) != nullptr, isOwner)
          << fact.column << " in " << name;
    }
  }
}

// Remote TPAYSLIP must match the local one column by column in order, by name and type; widths are
// not compared. The remote database must also have EMPLOYEE, INTPASS and ERRORLOG.
TEST(PayrollTables, RemoteTablesKeepThePayAdviceLayout) {
  const TableSchema* remote = FindTable(RemoteAdviceTables(), "TPAYSLIP");
  const TableSchema* local = FindTable(PayrollTables(), "TPAYSLIP");
  ASSERT_NE(remote, nullptr);
  ASSERT_NE(local, nullptr);
  ASSERT_EQ(remote->columns.size(), local->columns.size());
  for (std::size_t i = 0; i < local->columns.size(); ++i) {
    EXPECT_EQ(remote->columns[i].name, local->columns[i].name);
    EXPECT_EQ(remote->columns[i].type, local->columns[i].type);
  }
  for (const char* name : {"EMPLOYEE", "INTPASS", "ERRORLOG"}) {
    EXPECT_NE(FindTable(RemoteAdviceTables(), name), nullptr) << name;
  }
}

}  // namespace
}  // namespace payslip::payroll
