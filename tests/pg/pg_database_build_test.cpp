// Making a payroll database on a server: never over payroll tables without leave, never
// over tables that are not payroll tables, and never half made.
#include <gtest/gtest.h>
#include <unistd.h>

#include "pg/server_database.h"
#include "platform/db/connection.h"
#include "platform/db/database_build.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"

namespace payslip::db {
namespace {

std::vector<TableSchema> Tables(const std::string& name) {
  return {{name, {{"CODE", FieldType::kText, 4}}, {{"CODE", true}}, false}};
}

std::string Scalar(const std::string& path, const std::string& sql) {
  PgSession session(ParseServerPath(path).conninfo);
  return session.Scalar(sql).value_or("<null>");
}

// The building schemas this process makes (other tests build on the same server).
std::string OwnBuildings() { return "payslip_building_" + std::to_string(::getpid()) + "_%"; }

std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const DbError& error) {
    return error.what();
  }
  return "";
}

TEST(PgDatabaseBuild, PayrollTablesAreReplacedOnlyWithLeave) {
  const std::string path = payslip::testing::FreshServerPath();
  CreateDatabase(path, Tables("OLD"), "", false);
  EXPECT_NE(ErrorOf([&] {
              CreateDatabase(path, Tables("NEW"), "", false);
            }).find("A payroll database already exists"),
            std::string::npos);
  CreateDatabase(path, Tables("NEW"), "", true);
  // The old database's tables go with it; no building schema stays behind.
  EXPECT_EQ(Scalar(path,
                   "SELECT string_agg(relname, ',' ORDER BY relname) FROM pg_class "
                   "WHERE relnamespace = CAST(current_schema() AS regnamespace) "
                   "AND relkind = 'r'"),
            "new,payslip_tables");
  EXPECT_EQ(
      Scalar(path, "SELECT count(*) FROM pg_namespace WHERE nspname LIKE '" + OwnBuildings() + "'"),
      "0");
}

TEST(PgDatabaseBuild, TablesThatAreNotPayrollTablesAreLeftAlone) {
  const std::string path = payslip::testing::FreshServerPath();
  {
    PgSession session(ParseServerPath(path).conninfo);
    session.Execute("CREATE TABLE codes (x integer); INSERT INTO codes VALUES (7)");
  }
  for (bool overwrite : {false, true}) {
    EXPECT_NE(ErrorOf([&] { CreateDatabase(path, Tables("CODES"), "", overwrite); }), "")
        << overwrite;
  }
  EXPECT_EQ(Scalar(path, "SELECT x FROM codes"), "7");
}

TEST(PgDatabaseBuild, AnUnfinishedBuildLeavesTheOldDatabaseWhole) {
  const std::string path = payslip::testing::FreshServerPath();
  CreateDatabase(path, Tables("OLD"), "", false);
  {
    Connection connection;
    connection.connectPath = path;
    connection.Open();
    Query insert(connection, "Insert");
    insert.sql.Add("INSERT INTO OLD (CODE) VALUES ('A1')");
    insert.ExecSQL();
  }
  {
    DatabaseBuild build(path, Tables("NEW"), "", true);
    Connection connection;
    build.Open(connection);
    Query insert(connection, "Insert");
    insert.sql.Add("INSERT INTO NEW (CODE) VALUES ('B1')");
    insert.ExecSQL();
    // Left without Finish, as an error in the middle of a build leaves it.
  }
  EXPECT_EQ(Scalar(path, "SELECT CAST(code AS text) FROM old"), "A1");
  EXPECT_EQ(Scalar(path, "SELECT to_regclass('new')"), "<null>");
  EXPECT_EQ(
      Scalar(path, "SELECT count(*) FROM pg_namespace WHERE nspname LIKE '" + OwnBuildings() + "'"),
      "0");
}

}  // namespace
}  // namespace payslip::db
