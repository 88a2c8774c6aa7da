#include <gtest/gtest.h>

#include "db_fixture.h"

namespace payslip::db::testing {
namespace {

class MasterDetail : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    Exec(
        "INSERT INTO TRX (PERIOD, CYCLE, EMPCODE, CODE, AMOUNT) VALUES "
        "('202406', 'E', 'E1', 'TRANS', 150), ('202406', 'E', 'E1', 'LOAN', -200),"
        "('202406', 'E', 'E2', 'MEAL', 60), ('202406', 'M', 'E1', 'ADV', 500)");
    headers_.sql.Add("SELECT PERIOD, CYCLE, EMPCODE, COUNT(*) AS N FROM TRX");
    headers_.sql.Add("GROUP BY PERIOD, CYCLE, EMPCODE ORDER BY EMPCODE, PERIOD, CYCLE");
    detail_.tableName = "TRX";
    detail_.SetIndexFieldNames("PERIOD;CYCLE;EMPCODE;CODE;NO");
    detail_.masterFields = "PERIOD;CYCLE;EMPCODE";
    detail_.SetMasterSource(&source_);
  }

  std::string DetailCodes() {
    std::string codes;
    for (detail_.First(); !detail_.Eof(); detail_.Next()) {
      codes += detail_.FieldByName("CODE").AsText() + " ";
    }
    return codes;
  }

  Query headers_{connection_, "QueryP_HTRX"};
  DataSource source_{&headers_};
  Table detail_{connection_, "TableDTrxAW"};
};

TEST_F(MasterDetail, DetailFollowsTheMaster) {
  headers_.Open();
  detail_.Open();
  EXPECT_EQ(DetailCodes(), "LOAN TRANS ");  // E1 / E comes first
  headers_.Next();
  EXPECT_EQ(DetailCodes(), "ADV ");
  headers_.Next();
  EXPECT_EQ(DetailCodes(), "MEAL ");
  EXPECT_EQ(detail_.RecordCount(), 1);
  headers_.Close();
  EXPECT_TRUE(detail_.IsEmpty());
}

TEST_F(MasterDetail, DetachAndAttachAgain) {
  headers_.Open();
  detail_.Open();
  detail_.SetMasterSource(nullptr);
  EXPECT_EQ(detail_.RecordCount(), 4);
  detail_.SetMasterSource(&source_);
  EXPECT_EQ(DetailCodes(), "LOAN TRANS ");
}

// A live query with a parameter follows a master as a table does, also while the
// master has no record.
TEST_F(MasterDetail, QueryWithParametersAsADetail) {
  Query entries(connection_, "AdsQueryDEDUCT");
  entries.sql.Add("SELECT EMPCODE, CODE, AMOUNT FROM TRX WHERE AMOUNT < 0 AND PERIOD = :PERIOD");
  entries.sql.Add("ORDER BY EMPCODE, CODE");
  entries.ParamByName("PERIOD").SetText("202406");
  entries.EnableEncryption(kPassword);
  entries.masterFields = "EMPCODE";
  entries.linkReadAhead = 64;
  entries.SetMasterSource(&source_);
  entries.Open();
  EXPECT_TRUE(entries.IsEmpty());
  headers_.Open();
  EXPECT_EQ(entries.FieldByName("CODE").AsText(), "LOAN");
  headers_.Last();
  EXPECT_TRUE(entries.IsEmpty());
}

// A detail that reads ahead (on a server, the rows of the coming master records in
// one statement) shows what a detail reading each master record's rows shows.
class DetailReadAhead : public MasterDetail {
 protected:
  void SetUp() override {
    MasterDetail::SetUp();
    for (int n = 3; n <= 9; ++n) {
      const std::string emp = "'E" + std::to_string(n) + "'";
      Exec("INSERT INTO TRX (PERIOD, CYCLE, EMPCODE, CODE, AMOUNT) VALUES ('202406', 'E', " + emp +
           ", 'MEAL', 60), ('202406', 'E', " + emp + ", 'CODE" + std::to_string(n) + "', 1)");
    }
    // A master record without details.
    Exec(
        "INSERT INTO TRX (PERIOD, CYCLE, EMPCODE, CODE, AMOUNT) VALUES "
        "('202405', 'E', 'E5', 'OLD', 1)");
  }
  // Each master record's detail codes and count, and those of its last detail.
  std::string Walk(bool backward) {
    std::string seen;
    auto record = [&] {
      seen += headers_.FieldByName("EMPCODE").AsText() + headers_.FieldByName("CYCLE").AsText() +
              ": " + DetailCodes() + std::to_string(detail_.RecordCount());
      detail_.Last();
      seen += " last " + (detail_.IsEmpty() ? "-" : detail_.FieldByName("CODE").AsText());
      detail_.Prior();
      seen += " prior " + (detail_.IsEmpty() ? "-" : detail_.FieldByName("CODE").AsText());
      std::vector<Value> key;
      for (const char* field : {"PERIOD", "CYCLE", "EMPCODE"}) {
        key.push_back(headers_.FieldByName(field).AsText());
      }
      key.push_back(std::string("MEAL"));
      seen += detail_.FindKey(key) ? " found" : " not found";
      key.back() = std::string("CODE");
      detail_.FindNearest(key);
      seen += " nearest " + (detail_.Eof() ? "-" : detail_.FieldByName("CODE").AsText()) + "\n";
    };
    if (backward) {
      for (headers_.Last(); !headers_.Bof(); headers_.Prior()) record();
    } else {
      for (headers_.First(); !headers_.Eof(); headers_.Next()) record();
    }
    return seen;
  }
};

TEST_F(DetailReadAhead, ShowsTheSameRowsAsReadingEachMasterRecord) {
  headers_.Open();
  detail_.Open();
  const std::string forward = Walk(false);
  const std::string backward = Walk(true);
  for (const char* record : {"E5E: CODE5 MEAL 2 last MEAL prior CODE5 found nearest CODE5\n",
                             "E1M: ADV 1 last ADV prior ADV not found nearest -\n",
                             "E1E: LOAN TRANS 2 last TRANS prior LOAN not found nearest LOAN\n"}) {
    EXPECT_NE(forward.find(record), std::string::npos) << forward;
  }
  for (int ahead : {2, 3, 64}) {
    detail_.linkReadAhead = ahead;
    EXPECT_EQ(Walk(false), forward) << ahead;
    EXPECT_EQ(Walk(true), backward) << ahead;
  }
}

TEST_F(DetailReadAhead, WritesAndRefreshShowAtOnce) {
  detail_.linkReadAhead = 64;
  headers_.Open();
  detail_.Open();
  EXPECT_EQ(DetailCodes(), "LOAN TRANS ");
  // A row written through the detail shows when the master comes to its record.
  detail_.Append();
  detail_.FieldByName("PERIOD").SetText("202406");
  detail_.FieldByName("CYCLE").SetText("E");
  detail_.FieldByName("EMPCODE").SetText("E2");
  detail_.FieldByName("CODE").SetText("BONUS");
  detail_.Post();
  headers_.Next();
  headers_.Next();
  EXPECT_EQ(DetailCodes(), "BONUS MEAL ");
  // A row another statement wrote shows after a Refresh.
  Exec(
      "INSERT INTO TRX (PERIOD, CYCLE, EMPCODE, CODE, AMOUNT) VALUES ('202406', 'E', 'E3', "
      "'AWS', 9)");
  headers_.Next();
  detail_.Refresh();
  EXPECT_EQ(DetailCodes(), "AWS CODE3 MEAL ");
  // A range on the detail reads as usual.
  detail_.SetRange({"202406", "E", "E3", "C"}, {"202406", "E", "E3", "D"});
  EXPECT_EQ(DetailCodes(), "CODE3 ");
}

}  // namespace
}  // namespace payslip::db::testing
