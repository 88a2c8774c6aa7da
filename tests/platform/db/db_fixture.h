#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "support/temp_dir.h"
#ifdef PAYSLIP_TEST_ON_SERVER
#include "pg/server_database.h"
#endif

namespace payslip::db::testing {

inline constexpr const char* kPassword = "SECRET12";

// A small database: EMP (encrypted), TRX (encrypted, auto-increment NO) and CODES (plain).
inline std::vector<TableSchema> SampleTables() {
  using enum FieldType;
  return {
      {"EMP",
       {{"EMP_NO", kText, 12},
        {"EMP_NAME", kText, 20},
        {"SALARY", kMoney},
        {"HIRED", kDate},
        {"ACTIVE", kLogical},
        {"FLAG", kText, 1},
        {"NOTE", kMemo}},
       {{"EMP_NO", true}},
       true},
      {"TRX",
       {{"PERIOD", kText, 6},
        {"CYCLE", kText, 1},
        {"EMPCODE", kText, 12},
        {"CODE", kText, 8},
        {"NO", kAutoInc},
        {"AMOUNT", kMoney},
        {"DAYS", kReal}},
       {{"PERIOD;CYCLE;EMPCODE;CODE;NO"}, {"EMPCODE"}},
       true},
      {"CODES",
       {{"CATEGORY", kText, 3}, {"CODE", kText, 8}, {"DESC", kText, 30}},
       {{"CATEGORY;CODE", true}},
       false},
  };
}

// A fresh database of SampleTables() per test, on a dictionary connection
// (dictionary_ = true) or a free-table one.
class DbTest : public ::testing::Test {
 protected:
  void OpenDatabase(bool dictionary) {
#ifdef PAYSLIP_TEST_ON_SERVER
    path_ = payslip::testing::FreshServerPath(!dictionary);
#else
    path_ = dictionary ? dir_.File("sample.add") : dir_.File("data");
#endif
    CreateDatabase(path_, SampleTables(), kPassword, false);
    connection_.connectPath = path_;
    connection_.Open();
  }
  void SetUp() override { OpenDatabase(true); }

  // Runs a statement with the password given for the whole statement.
  void Exec(const std::string& sql) {
    Query query(connection_, "Exec");
    query.sql.Add(sql);
    query.EnableEncryption(kPassword);
    query.ExecSQL();
  }

  payslip::testing::TempDir dir_;
  std::string path_;
  Connection connection_;
};

}  // namespace payslip::db::testing
