/*
 * Tests table passwords when the database is opened with OpenDatabase(false). Opening an encrypted
 * table fails with a message naming the table, one message for a missing password and another for
 * a wrong one. A password can be given through EnableEncryption, from the afterOpen hook, or per
 * table for statements through AddTablePassword. The last test builds a database with
 * CreateDatabase and opens its tables without giving any password.
 */
#include <gtest/gtest.h>

#include "db_fixture.h"
#include "platform/db/db_error.h"

namespace payslip::db::testing {
namespace {

class FreeTablePasswords : public DbTest {
 protected:
  // Replaces the base SetUp, so OpenDatabase(false) alone prepares the connection.
  void SetUp() override { OpenDatabase(false); }

  // Returns the DbError message, or an empty string when the action does not throw; any other
  // exception passes through.
  std::string ErrorOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const DbError& error) {
      return error.what();
    }
    return "";
  }
};

TEST_F(FreeTablePasswords, EncryptedTableNeedsItsPassword) {
  Table emp(connection_, "TableEmp");
  emp.tableName = "EMP.ADT";
  EXPECT_EQ(ErrorOf([&] { emp.Open(); }),
            "Table EMP is encrypted: the table password was not given");
  emp.Close();

  Table wrong(connection_, "TableEmp");
  wrong.tableName = "EMP";
  wrong.EnableEncryption("GUESS");
  EXPECT_EQ(ErrorOf([&] { wrong.Open(); }), "Table EMP is encrypted: wrong table password");
}

TEST_F(FreeTablePasswords, PasswordGivenRightAfterOpening) {
  Table emp(connection_, "TableEmp");
  emp.tableName = "EMP.ADT";
  // A password given from the afterOpen hook is enough for Open to succeed.
  emp.afterOpen = [](DataSet& set) { set.EnableEncryption(kPassword); };
  EXPECT_NO_THROW(emp.Open());
  EXPECT_TRUE(emp.IsEmpty());
}

TEST_F(FreeTablePasswords, PlainTablesOpenWithOrWithoutAPassword) {
  Table codes(connection_);
  codes.tableName = "CODES";
  EXPECT_NO_THROW(codes.Open());
  Table again(connection_);
  again.tableName = "CODES";
  // A password given for a plain table is accepted.
  again.EnableEncryption(kPassword);
  EXPECT_NO_THROW(again.Open());
}

TEST_F(FreeTablePasswords, StatementsNeedAPasswordForEachEncryptedTable) {
  const std::string join =
      "SELECT EMP.EMP_NO FROM \"EMP.ADT\" EMP, \"TRX.ADT\" TRX WHERE EMP.EMP_NO = TRX.EMPCODE";
  Query none(connection_, "QueryJoin");
  none.sql.Add(join);
  // With no passwords, the first encrypted table of the join is the one reported.
  EXPECT_EQ(ErrorOf([&] { none.Open(); }),
            "Table EMP is encrypted: the table password was not given");

  Query oneOfTwo(connection_, "QueryJoin");
  oneOfTwo.sql.Add(join);
  oneOfTwo.AddTablePassword("EMP.ADT", kPassword);
  EXPECT_EQ(ErrorOf([&] { oneOfTwo.Open(); }),
            "Table TRX is encrypted: the table password was not given");

  Query both(connection_, "QueryJoin");
  both.sql.Add(join);
  both.AddTablePassword("EMP.ADT", kPassword);
  // The table is matched whether it is named with or without the extension, in either case.
  both.AddTablePassword("trx", kPassword);
  EXPECT_NO_THROW(both.Open());

  Query whole(connection_, "QueryJoin");
  whole.sql.Add(join);
  // EnableEncryption covers every table the statement uses.
  whole.EnableEncryption(kPassword);
  EXPECT_NO_THROW(whole.Open());

  Query del(connection_, "AdsQueryDEL");
  del.sql.Add("DELETE FROM TRX WHERE EMPCODE=:EMPCODE");
  del.ParamByName("EMPCODE").SetText("E1");
  // ExecSQL applies the same password check as Open.
  EXPECT_THROW(del.ExecSQL(), DbError);
  del.AddTablePassword("TRX", kPassword);
  EXPECT_NO_THROW(del.ExecSQL());
}

TEST(DictionaryPasswords, NothingIsAsked) {
  payslip::testing::TempDir dir;
  CreateDatabase(dir.File("pay.add"), SampleTables(), kPassword, false);
  Connection connection;
  connection.connectPath = dir.File("pay.add");
  connection.Open();
  Table emp(connection);
  emp.tableName = "EMP";
  EXPECT_NO_THROW(emp.Open());
  Query query(connection);
  query.sql.Add("SELECT * FROM TRX");
  EXPECT_NO_THROW(query.Open());
}

}  // namespace
}  // namespace payslip::db::testing
