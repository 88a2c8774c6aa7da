#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db_fixture.h"
#include "platform/db/db_error.h"
#include "platform/db/field.h"

namespace payslip::db {
namespace {

using testing::DbTest;

class ForwardQueryTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    for (int i = 1; i <= 5; ++i) {
      Exec("INSERT INTO TRX (PERIOD,CYCLE,EMPCODE,CODE,AMOUNT) VALUES ('202406','E','E" +
           std::to_string(i) + "','BASIC'," + std::to_string(i * 100) + ")");
    }
  }
  // A joined, sorted result that would otherwise be held whole.
  void OpenSums(Query& query) {
    query.sql.Add("SELECT T.EMPCODE, SUM(T.AMOUNT) AS AMOUNT FROM TRX T, TRX U");
    query.sql.Add("WHERE T.EMPCODE = U.EMPCODE AND T.PERIOD = :PERIOD");
    query.sql.Add("GROUP BY T.EMPCODE ORDER BY T.EMPCODE DESC");
    query.EnableEncryption(testing::kPassword);
    query.unidirectional = true;
    query.ParamByName("PERIOD").SetText("202406");
    query.Open();
  }
};

TEST_F(ForwardQueryTest, ReadsEveryRecordInOrderAndStepsBackOnce) {
  Query query(connection_, "forward");
  OpenSums(query);
  std::vector<std::string> seen;
  for (; !query.Eof(); query.Next()) seen.push_back(query.FieldByName("EMPCODE").AsText());
  EXPECT_EQ(seen, (std::vector<std::string>{"E5", "E4", "E3", "E2", "E1"}));

  query.First();
  query.Next();
  query.Next();
  EXPECT_EQ(query.FieldByName("EMPCODE").AsText(), "E3");
  query.Prior();
  EXPECT_EQ(query.FieldByName("EMPCODE").AsText(), "E4");
  EXPECT_EQ(query.FieldByName("AMOUNT").AsMoney(), Money::FromUnits(400));
  query.Next();
  EXPECT_EQ(query.FieldByName("EMPCODE").AsText(), "E3");
}

TEST_F(ForwardQueryTest, RefusesWhatNeedsTheWholeResult) {
  Query query(connection_, "forward");
  OpenSums(query);
  EXPECT_THROW(query.Last(), DbError);
  EXPECT_THROW(query.FindKey({Value(std::string("E1"))}), DbError);
  EXPECT_THROW(query.RecordCount(), DbError);
  EXPECT_THROW(query.Edit(), DbError);
}

TEST_F(ForwardQueryTest, AnEmptyResultIsAtItsEnd) {
  Query query(connection_, "forward");
  query.sql.Add("SELECT EMPCODE, SUM(AMOUNT) AS AMOUNT FROM TRX WHERE PERIOD = :PERIOD");
  query.sql.Add("GROUP BY EMPCODE");
  query.EnableEncryption(testing::kPassword);
  query.unidirectional = true;
  query.ParamByName("PERIOD").SetText("209901");
  query.Open();
  EXPECT_TRUE(query.Eof());
  query.First();
  EXPECT_TRUE(query.Eof());
}

// Locate on the leading fields of the index order finds what a scan finds: the
// first such record in order; other fields and options still scan.
TEST_F(ForwardQueryTest, LocateOnIndexFieldsFindsTheFirstInOrder) {
  Exec("INSERT INTO TRX (PERIOD,CYCLE,EMPCODE,CODE,AMOUNT) VALUES ('202406','M','E3','ADV',7)");
  Query query(connection_, "sums");
  query.sql.Add("SELECT EMPCODE, PERIOD, CYCLE, AMOUNT FROM TRX ORDER BY AMOUNT");
  query.EnableEncryption(testing::kPassword);
  query.Open();
  query.SetIndexFieldNames("EMPCODE;PERIOD;CYCLE");
  EXPECT_TRUE(query.Locate(
      {{"PERIOD", Value(std::string("202406"))}, {"EMPCODE", Value(std::string("E3  "))}}));
  EXPECT_EQ(query.FieldByName("CYCLE").AsText(), "E");
  EXPECT_FALSE(query.Locate({{"EMPCODE", Value(std::string("E9"))}}));
  EXPECT_EQ(query.FieldByName("CYCLE").AsText(), "E");
  EXPECT_TRUE(query.Locate({{"CYCLE", Value(std::string("M"))}}));
  EXPECT_EQ(query.FieldByName("EMPCODE").AsText(), "E3");
  EXPECT_TRUE(query.Locate({{"EMPCODE", Value(std::string("e4"))}}, {.caseInsensitive = true}));
  EXPECT_EQ(query.FieldByName("AMOUNT").AsMoney(), Money::FromUnits(400));
}

}  // namespace
}  // namespace payslip::db
