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

}  // namespace
}  // namespace payslip::db::testing
