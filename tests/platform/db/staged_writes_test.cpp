/*
 * Tests staged writes on a live query over TRX: after StageWrites on an empty data set, posted
 * records are held in memory, shown in index order and searchable, and reach the table only when
 * WriteStaged or EndStaging runs. SetUp opens the query on a period that has no stored rows. Shown
 * walks what the query currently shows. Stored reads the table back through a second query, so it
 * sees only what was really written. Close before writing drops what is held, and a data set that
 * is not empty refuses to stage.
 */
#include <gtest/gtest.h>

#include "db_fixture.h"
#include "platform/db/db_error.h"

namespace payslip::db::testing {
namespace {

// A live query over an empty period of TRX that holds its writes in memory.
class StagedWrites : public DbTest {
 protected:
  // The one inserted row is in period 202405, outside the queried period 202406, so the query
  // opens empty, which StageWrites requires.
  void SetUp() override {
    DbTest::SetUp();
    Exec(
        "INSERT INTO TRX (PERIOD, CYCLE, EMPCODE, CODE, AMOUNT) VALUES "
        "('202405', 'E', 'E1', 'OLD', 1)");
    lines_.sql.Add("SELECT * FROM TRX WHERE PERIOD=:PERIOD");
    lines_.ParamByName("PERIOD").SetText("202406");
    lines_.EnableEncryption(kPassword);
    // EMPCODE;CODE decides both the order Shown walks and the columns FindKey matches in the first
    // test.
    lines_.SetIndexFieldNames("EMPCODE;CODE");
    lines_.Open();
  }

  void Add(const char* empcode, const char* code, int amount) {
    lines_.Append();
    lines_.FieldByName("PERIOD").SetText("202406");
    lines_.FieldByName("CYCLE").SetText("E");
    lines_.FieldByName("EMPCODE").SetText(empcode);
    // An empty code leaves CODE unset, so the record keeps a null key column.
    if (*code) lines_.FieldByName("CODE").SetText(code);
    lines_.FieldByName("AMOUNT").SetMoney(Money::FromUnits(amount));
    lines_.Post();
  }

  // The records shown, in the data set's order: EMPCODE/CODE=AMOUNT.
  std::string Shown() {
    std::string shown;
    for (lines_.First(); !lines_.Eof(); lines_.Next()) {
      shown += lines_.FieldByName("EMPCODE").AsText() + "/" + lines_.FieldByName("CODE").AsText() +
               "=" + lines_.FieldByName("AMOUNT").AsText() + " ";
    }
    return shown;
  }

  // The stored records of the period in the order they were written.
  std::string Stored() {
    // A separate query on the same connection sees nothing that lines_ still holds in memory.
    Query stored(connection_, "Stored");
    stored.sql.Add("SELECT EMPCODE, CODE, NO FROM TRX WHERE PERIOD='202406' ORDER BY NO");
    stored.EnableEncryption(kPassword);
    stored.Open();
    std::string text;
    std::int64_t lastNo = 0;
    for (; !stored.Eof(); stored.Next()) {
      const std::int64_t no = stored.FieldByName("NO").AsInteger();
      // NO must rise strictly from row to row, so the ORDER BY NO text lists the records in the
      // order they were written.
      EXPECT_GT(no, lastNo);
      lastNo = no;
      text +=
          stored.FieldByName("EMPCODE").AsText() + "/" + stored.FieldByName("CODE").AsText() + " ";
    }
    return text;
  }

  Query lines_{connection_, "TablePaySlipDetail"};
};

TEST_F(StagedWrites, HeldInMemoryUntilWrittenInTheOrderFirstPosted) {
  lines_.StageWrites();
  Add("E2", "MEAL", 60);
  Add("E1", "TRANS", 150);
  Add("E1", "LOAN", -200);
  Add("E3", "", 5);  // a key column left null is written blank
  Add("E9", "GONE", 1);
  // The index sorts E1/LOAN before E1/TRANS whatever the posting order, and the null CODE of E3
  // shows as empty text.
  EXPECT_EQ(Shown(), "E1/LOAN=-200 E1/TRANS=150 E2/MEAL=60 E3/=5 E9/GONE=1 ");
  EXPECT_EQ(lines_.RecordCount(), 5);

  // Searches, edits and deletes work on what is held.
  ASSERT_TRUE(lines_.FindKey({"E1", "TRANS   "}));
  lines_.Edit();
  lines_.FieldByName("CODE").SetText("BONUS");
  lines_.Post();
  EXPECT_EQ(lines_.FieldByName("AMOUNT").AsText(), "150");
  // After TRANS is renamed BONUS, BONUS sorts before LOAN, so the record after it is LOAN.
  lines_.Next();  // the edited record moved in the order
  EXPECT_EQ(lines_.FieldByName("CODE").AsText(), "LOAN");
  ASSERT_TRUE(lines_.FindKey({"E9"}));
  lines_.Delete();
  EXPECT_FALSE(lines_.FindKey({"E9"}));
  lines_.SetIndexFieldNames("AMOUNT");
  // In AMOUNT order the held records run -200, 5, 60, 150, and the deleted E9 is gone.
  EXPECT_EQ(Shown(), "E1/LOAN=-200 E3/=5 E2/MEAL=60 E1/BONUS=150 ");
  EXPECT_EQ(Stored(), "");

  // Records are written in the order first posted (MEAL, then the edited TRANS as BONUS, LOAN,
  // E3), and the deleted E9 is never written.
  lines_.WriteStaged();
  EXPECT_TRUE(lines_.IsEmpty());  // only what is held shows
  EXPECT_EQ(Stored(), "E2/MEAL E1/BONUS E1/LOAN E3/ ");
  // Staging continues after WriteStaged, so this record is held again.
  Add("E4", "CDAC", -2);
  EXPECT_EQ(Shown(), "E4/CDAC=-2 ");

  lines_.EndStaging();
  // EndStaging writes the held E4 and then shows the stored period in the AMOUNT index set
  // earlier: -200, -2, 5, 60, 150.
  EXPECT_EQ(Shown(), "E1/LOAN=-200 E4/CDAC=-2 E3/=5 E2/MEAL=60 E1/BONUS=150 ");
  EXPECT_EQ(Stored(), "E2/MEAL E1/BONUS E1/LOAN E3/ E4/CDAC ");
}

TEST_F(StagedWrites, OnlyAnEmptyLiveDataSetStagesAndCloseDropsWhatIsHeld) {
  Add("E1", "TRANS", 150);
  // The record just posted is stored, so the set is not empty and staging is refused.
  EXPECT_THROW(lines_.StageWrites(), DbError);
  lines_.Delete();
  lines_.StageWrites();
  Add("E2", "MEAL", 60);
  // Closing discards the held E2, and the earlier E1 was deleted, so nothing of the period is
  // stored.
  lines_.Close();
  EXPECT_EQ(Stored(), "");

  Query sums(connection_, "Sums");
  sums.sql.Add("SELECT EMPCODE, SUM(AMOUNT) AS AMOUNT FROM TRX GROUP BY EMPCODE");
  sums.EnableEncryption(kPassword);
  sums.Open();
  // A grouped query over TRX is refused as well.
  EXPECT_THROW(sums.StageWrites(), DbError);
}

}  // namespace
}  // namespace payslip::db::testing
