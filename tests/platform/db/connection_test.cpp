#include <gtest/gtest.h>

#include <fstream>

#include "db_fixture.h"
#include "platform/db/db_error.h"

namespace payslip::db::testing {
namespace {

std::string OpenError(const std::string& path) {
  Connection connection;
  connection.connectPath = path;
  try {
    connection.Open();
  } catch (const DbError& error) {
    return error.what();
  }
  return "";
}

TEST(ConnectionOpen, NeverCreatesADatabase) {
  payslip::testing::TempDir dir;
  EXPECT_EQ(OpenError(dir.File("missing.add")), "Database not found: " + dir.File("missing.add"));
  EXPECT_EQ(OpenError(dir.File("nofolder")), "Database not found: " + dir.File("nofolder"));
  // An existing folder without payroll.db is not silently given one.
  EXPECT_EQ(OpenError(dir.Path().string()),
            "Database not found: " + (dir.Path() / "payroll.db").string());
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing.add")));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "payroll.db"));
}

TEST(ConnectionOpen, RefusesFilesThatAreNotPayrollDatabases) {
  payslip::testing::TempDir dir;
  std::ofstream(dir.File("notes.add")) << "just some text, not a database";
  EXPECT_EQ(OpenError(dir.File("notes.add")), dir.File("notes.add") + " is not a payroll database");
  std::ofstream(dir.File("plain.txt")) << "x";
  EXPECT_NE(OpenError(dir.File("plain.txt")).find("is not a payroll database"), std::string::npos);
}

TEST(ConnectionOpen, KindFollowsThePath) {
  payslip::testing::TempDir dir;
  CreateDatabase(dir.File("pay.ADD"), SampleTables(), kPassword, false);
  CreateDatabase(dir.File("free"), SampleTables(), kPassword, false);
  Connection dictionary, free;
  dictionary.connectPath = dir.File("pay.ADD");
  free.connectPath = dir.File("free");
  dictionary.Open();
  free.Open();
  EXPECT_TRUE(dictionary.IsDictionary());
  EXPECT_EQ(free.Kind(), ConnectionKind::kFreeTables);
  EXPECT_EQ(free.DatabaseFile(), dir.File("free") + "/payroll.db");
  EXPECT_EQ(free.ServerType(), "Local");
}

TEST(CreateDatabase, RefusesToOverwriteUnlessAsked) {
  payslip::testing::TempDir dir;
  const std::string path = dir.File("pay.add");
  CreateDatabase(path, SampleTables(), kPassword, false);
  EXPECT_THROW(CreateDatabase(path, SampleTables(), kPassword, false), DbError);
  {
    Connection connection;
    connection.connectPath = path;
    connection.Open();
    Query insert(connection);
    insert.sql.Add("INSERT INTO CODES (CATEGORY, CODE) VALUES ('DEP', 'D1')");
    insert.ExecSQL();
  }
  CreateDatabase(path, SampleTables(), kPassword, true);
  Connection connection;
  connection.connectPath = path;
  connection.Open();
  Table codes(connection);
  codes.tableName = "CODES";
  codes.Open();
  EXPECT_TRUE(codes.IsEmpty());
}

TEST(CreateDatabase, NeverReplacesAFileThatIsNotAPayrollDatabase) {
  payslip::testing::TempDir dir;
  std::ofstream(dir.File("other.add")) << "precious";
  EXPECT_THROW(CreateDatabase(dir.File("other.add"), SampleTables(), kPassword, true), DbError);
  std::ifstream in(dir.File("other.add"));
  std::string content;
  in >> content;
  EXPECT_EQ(content, "precious");
}

class ConnectionErrors : public DbTest {};

TEST_F(ConnectionErrors, MissingTablesAndColumnsAreNamed) {
  Table table(connection_, "TableX");
  table.tableName = "NOSUCH.ADT";
  try {
    table.Open();
    FAIL();
  } catch (const DbError& error) {
    EXPECT_NE(std::string(error.what()).find("NOSUCH"), std::string::npos);
  }
  Query query(connection_, "QueryX");
  query.sql.Add("SELECT WRONGCOL FROM CODES");
  try {
    query.Open();
    FAIL();
  } catch (const DbError& error) {
    EXPECT_NE(error.Message().find("WRONGCOL"), std::string::npos);
    EXPECT_NE(error.Statement().find("SELECT WRONGCOL"), std::string::npos);
  }
}

TEST_F(ConnectionErrors, DictionaryCatalogueListsColumns) {
  Query query(connection_);
  query.sql.Add("SELECT PARENT FROM system.columns WHERE PARENT=:TABLENAME");
  query.ParamByName("tablename").SetText("CODES");
  query.Open();
  EXPECT_EQ(query.RecordCount(), 3);
  EXPECT_EQ(query.FieldByName("PARENT").AsText(), "CODES");
  query.Close();
  query.ParamByName("TABLENAME").SetText("JOBORDER_HD");
  query.Open();
  EXPECT_TRUE(query.IsEmpty());
}

}  // namespace
}  // namespace payslip::db::testing
