/*
 * Exercises Query against the fixture's TRX table, which SetUp fills with four rows. The tests
 * cover named parameters, editing and appending through a live single-table select, the row counts
 * ExecSQL reports, sorting and searching results in memory, and parameter values kept across a
 * change of text. Every Query is built on the fixture's connection_. A second query reads back
 * what the edits stored.
 */
#include <gtest/gtest.h>

#include "db_fixture.h"
#include "platform/db/db_error.h"

namespace payslip::db::testing {
namespace {

class QueryTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // E1 has 150 and -200.5 in 202406 plus 150 in 202405; E2 has 60 in 202406 under cycle M.
    Exec(
        "INSERT INTO TRX (PERIOD, CYCLE, EMPCODE, CODE, AMOUNT) VALUES "
        "('202406', 'E', 'E1', 'TRANS', 150), ('202406', 'E', 'E1', 'LOAN', -200.5),"
        "('202406', 'M', 'E2', 'MEAL', 60), ('202405', 'E', 'E1', 'TRANS', 150)");
  }
};

TEST_F(QueryTest, ParametersBindByNameInAnyCase) {
  Query query(connection_, "QuerySum");
  query.sql.Add("SELECT EMPCODE, SUM(AMOUNT) AS AMOUNT FROM P_DTRX");
  // Clear drops the P_DTRX line, so only the three lines added after it form the statement.
  query.sql.Clear();
  query.sql.Add("SELECT EMPCODE, SUM(AMOUNT) AS AMOUNT FROM TRX.ADT  ");
  query.sql.Add("WHERE PERIOD=:Period AND EMPCODE=:EMPCODE\t");
  query.sql.Add("GROUP BY EMPCODE");
  query.ParamByName("PERIOD").SetText("202406");
  query.ParamByName("empcode").SetText("E1");
  EXPECT_THROW(query.ParamByName("CYCLE"), DbError);
  query.Open();
  EXPECT_EQ(query.RecordCount(), 1);
  // 150 + (-200.5) = -50.5 for E1 in 202406; the 202405 row is left out by PERIOD.
  EXPECT_EQ(query.FieldByName("AMOUNT").AsMoney(), Money::Parse("-50.5"));
  EXPECT_THROW(query.Edit(), DbError);  // a sum is not a stored row
}

TEST_F(QueryTest, SingleTableSelectIsLive) {
  Query lines(connection_, "TablePaySlipDetail");
  lines.sql.Add("SELECT * FROM TRX WHERE PERIOD=:PERIOD AND CYCLE=:CYCLE");
  lines.ParamByName("PERIOD").SetText("202406");
  lines.ParamByName("CYCLE").SetText("E");
  lines.onNewRecord = [](DataSet& set) { set.FieldByName("CODE").SetText("NEW"); };
  lines.SetIndexFieldNames("EMPCODE;CODE");
  lines.Open();
  // Only E1's TRANS and LOAN rows match period 202406 and cycle E.
  EXPECT_EQ(lines.RecordCount(), 2);
  EXPECT_TRUE(lines.FindKey({"E1", "TRANS"}));
  lines.Edit();
  lines.FieldByName("AMOUNT").SetMoney(Money::FromUnits(175));
  lines.Post();
  lines.Append();
  lines.FieldByName("PERIOD").SetText("202406");
  lines.FieldByName("CYCLE").SetText("E");
  lines.FieldByName("EMPCODE").SetText("E3");
  lines.Post();
  // The test never set CODE on the appended row, so NEW can only come from onNewRecord.
  EXPECT_EQ(lines.FieldByName("CODE").AsText(), "NEW");
  EXPECT_GT(lines.FieldByName("NO").AsInteger(), 4);  // given by the table
  EXPECT_EQ(lines.RecordCount(), 3);

  Query check(connection_);
  check.sql.Add("SELECT SUM(AMOUNT) AS TOTAL, COUNT(*) AS N FROM TRX");
  check.Open();
  // 175 - 200.5 + 60 + 150 = 184.5, so the appended row's unset AMOUNT adds nothing to the sum.
  EXPECT_EQ(check.FieldByName("TOTAL").AsMoney(), Money::Parse("184.5"));
  EXPECT_EQ(check.FieldByName("N").AsInteger(), 5);
}

TEST_F(QueryTest, ExecSqlAnswersRowsChanged) {
  Query del(connection_, "AdsQueryDEL");
  del.sql.Add("DELETE FROM TRX WHERE EMPCODE=:USERID");
  del.ParamByName("USERID").SetText("E1");
  EXPECT_EQ(del.ExecSQL(), 3);
  // The first run removed every E1 row, so the second finds none to delete.
  EXPECT_EQ(del.ExecSQL(), 0);
  del.Prepare();
  EXPECT_TRUE(del.Prepared());
  del.Unprepare();
  EXPECT_FALSE(del.Prepared());
}

TEST_F(QueryTest, ResultsOrderAndSearchInMemory) {
  Query query(connection_, "AdsQueryAW");
  query.sql.Add("SELECT EMPCODE, CODE, SUM(AMOUNT) AS AMOUNT FROM TRX GROUP BY EMPCODE, CODE");
  query.SetIndexFieldNames("CODE");
  query.Open();
  std::vector<std::string> codes;
  for (; !query.Eof(); query.Next()) codes.push_back(query.FieldByName("CODE").AsText());
  // The three groups are E1 TRANS, E1 LOAN and E2 MEAL, read back sorted by CODE.
  EXPECT_EQ(codes, (std::vector<std::string>{"LOAN", "MEAL", "TRANS"}));
  EXPECT_TRUE(query.FindKey({"MEAL"}));
  EXPECT_EQ(query.FieldByName("EMPCODE").AsText(), "E2");
  EXPECT_FALSE(query.FindKey({"BONUS"}));
  // A failed FindKey leaves the cursor on the MEAL row that the previous search found.
  EXPECT_EQ(query.FieldByName("EMPCODE").AsText(), "E2");
}

TEST_F(QueryTest, ChangedTextTakesNewParameters) {
  Query query(connection_);
  query.sql.Add("SELECT * FROM TRX WHERE PERIOD=:PERIOD1");
  query.ParamByName("PERIOD1").SetText("202405");
  query.Open();
  EXPECT_EQ(query.RecordCount(), 1);
  query.Close();
  query.sql.Clear();
  query.sql.Add("SELECT * FROM TRX WHERE PERIOD=:PERIOD1 OR PERIOD=:PERIOD2");
  query.ParamByName("PERIOD2").SetText("202406");
  query.Open();
  // PERIOD1 keeps 202405 through the change of text, so its 1 row plus the 3 rows of 202406 make
  // 4.
  EXPECT_EQ(query.RecordCount(), 4);
}

}  // namespace
}  // namespace payslip::db::testing
