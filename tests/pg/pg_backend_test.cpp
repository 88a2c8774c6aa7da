// The server backend's own promises: how values are stored on the server and read back,
// the hidden row id, and what opening a server database that is not one says.
#include <gtest/gtest.h>

#include "pg/server_database.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/types/date_time.h"
#include "platform/types/money.h"

namespace payslip::db {
namespace {

// One PAY table with a column of each field type. EMP_NO is 8-character fixed-width text and is
// named in the table's index list.
std::vector<TableSchema> Tables() {
  using enum FieldType;
  return {{"PAY",
           {{"EMP_NO", kText, 8},
            {"AMOUNT", kMoney},
            {"PAID", kDate},
            {"BANKED", kLogical},
            {"NOTE", kMemo},
            {"DAYS", kReal},
            {"HOURS", kInteger}},
           {{"EMP_NO", true}},
           false}};
}

class PgBackendTest : public ::testing::Test {
 protected:
  // Each test gets a new server database made with password "PW" and no overwrite, plus an open
  // client connection.
  void SetUp() override {
    path_ = payslip::testing::FreshServerPath();
    CreateDatabase(path_, Tables(), "PW", false);
    connection_.connectPath = path_;
    connection_.Open();
  }
  // What the server itself holds, read past the client.
  std::string Raw(const std::string& sql) {
    // Opens a separate session from the parsed conninfo, so it sees only committed data, bypassing
    // the client's translation. A NULL result comes back as "<null>".
    PgSession session(ParseServerPath(path_).conninfo);
    return session.Scalar(sql).value_or("<null>");
  }

  std::string path_;
  Connection connection_;
};

TEST_F(PgBackendTest, MoneyIsAnExactDecimalOfFourPlaces) {
  // AMOUNT is stored as numeric(19,4), an exact decimal.
  EXPECT_EQ(Raw("SELECT format_type(atttypid, atttypmod) FROM pg_attribute "
                "WHERE attrelid = to_regclass('pay') AND attname = 'amount'"),
            "numeric(19,4)");
  Table pay(connection_, "Pay");
  pay.tableName = "PAY";
  pay.Open();
  pay.Append();
  pay.FieldByName("EMP_NO").SetText("E1");
  pay.FieldByName("AMOUNT").SetMoney(Money::Parse("123456789012.3456"));
  pay.Post();
  pay.Append();
  pay.FieldByName("EMP_NO").SetText("E2");
  pay.FieldByName("AMOUNT").SetMoney(Money::Parse("0.0001"));
  pay.Post();
  // The server adds exactly; the client reads sums as the embedded engine does.
  EXPECT_EQ(Raw("SELECT CAST(sum(amount) AS text) FROM pay"), "123456789012.3457");
  Query sum(connection_, "Sum");
  // The filter leaves only E2's row, so TOTAL is 0.0001 and N is 1.
  sum.sql.Add("SELECT SUM(AMOUNT) AS TOTAL, COUNT(*) AS N FROM PAY WHERE EMP_NO <> 'E1'");
  sum.Open();
  EXPECT_EQ(sum.FieldByName("TOTAL").AsMoney().ToText(4), "0.0001");
  EXPECT_EQ(sum.FieldByName("N").AsInteger(), 1);
}

TEST_F(PgBackendTest, ValuesReadBackAsTheEmbeddedEngineGivesThem) {
  Query insert(connection_, "Insert");
  insert.sql.Add(
      "INSERT INTO PAY (EMP_NO, AMOUNT, PAID, BANKED, NOTE, DAYS, HOURS) "
      "VALUES ('E1   ', 10.5, '2024-06-28', True, 'memo  ', 2.5, 7)");
  insert.ExecSQL();
  Query read(connection_, "Read");
  read.sql.Add("SELECT * FROM PAY WHERE EMP_NO = :E AND BANKED = True");
  // Binding "E1" matches the stored 'E1   ' row because those trailing blanks are not kept.
  read.ParamByName("E").SetText("E1");
  read.Open();
  ASSERT_EQ(read.RecordCount(), 1);
  // The hidden row id is no column of "*".
  EXPECT_EQ(read.FindField("ROWID"), nullptr);
  EXPECT_EQ(read.FieldByName("EMP_NO").AsText(), "E1");
  EXPECT_EQ(read.FieldByName("AMOUNT").AsMoney().ToText(2), "10.50");
  EXPECT_EQ(FormatIsoDate(*read.FieldByName("PAID").AsDate()), "2024-06-28");
  EXPECT_TRUE(read.FieldByName("BANKED").AsBoolean());
  // A memo keeps its blanks; fixed-width text never does.
  EXPECT_EQ(read.FieldByName("NOTE").AsText(), "memo  ");
  EXPECT_EQ(read.FieldByName("HOURS").AsInteger(), 7);
  // Two octets on the server show that the blanks are dropped when the value is stored, not only
  // when it is read.
  EXPECT_EQ(Raw("SELECT octet_length(CAST(emp_no AS text)) FROM pay"), "2");
}

// On PostgreSQL a failed statement aborts the whole transaction, so this checks that the later
// insert and the commit still take effect.
TEST_F(PgBackendTest, ARefusedStatementLeavesTheTransactionUsable) {
  connection_.BeginTransaction();
  Query bad(connection_, "Bad");
  bad.sql.Add("SELECT NOSUCH FROM PAY");
  EXPECT_THROW(bad.Open(), DbError);
  Query insert(connection_, "Insert");
  insert.sql.Add("INSERT INTO PAY (EMP_NO) VALUES ('E2')");
  insert.ExecSQL();
  connection_.Commit();
  EXPECT_EQ(Raw("SELECT count(*) FROM pay"), "1");
}

// Nothing was created at this fresh path, so Open must throw and leave the connection closed.
TEST(PgOpen, ASchemaWithoutPayrollTablesIsNoPayrollDatabase) {
  Connection connection;
  connection.connectPath = payslip::testing::FreshServerPath();
  try {
    connection.Open();
    FAIL() << "opened";
  } catch (const DbError& error) {
    EXPECT_NE(std::string(error.what()).find("is not a payroll database"), std::string::npos)
        << error.what();
  }
  EXPECT_FALSE(connection.Connected());
}

// The URI carries a password and a socket directory that does not exist, and connect_timeout=2
// bounds the wait. The message must name the user but not the password.
TEST(PgOpen, AnUnreachableServerIsAnErrorWithoutThePassword) {
  Connection connection;
  connection.connectPath = "postgresql://clerk:s3cret@/payroll?host=/nonexistent&connect_timeout=2";
  try {
    connection.Open();
    FAIL() << "opened";
  } catch (const DbError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("Unable to open database postgresql://clerk@"), std::string::npos)
        << message;
    EXPECT_EQ(message.find("s3cret"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace payslip::db
