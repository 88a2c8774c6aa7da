/*
 * Tests the TDM_Report data module against a freshly built payroll database. The Statements table
 * pairs each data set's name with an accessor and the parameter values a build would set, and
 * ReadEverything uses it to open every data set and then delete the user's lines. The fixture
 * sends the progress window to a recording UI and hides it after each test. The tests cover the
 * table passwords, tolerated and fatal missing tables, the payroll year, rows kept per user in
 * P_HIST4, PAYSLIP and P_HIST1, how detail tables follow their masters, and the foreign-allowance
 * filter.
 */
#include "data/dm_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/progress.h"
#include "data/progress_window.h"
#include "platform/db/db_error.h"
#include "platform/ui/scripted_ui.h"
#include "support/payroll_database.h"

namespace payslip::data {
namespace {

constexpr const char* kUser = "ADMIN";
constexpr const char* kPeriod = "202406";

// One entry of the statement table. The accessor returns a reference into whichever module is
// passed, so one static table serves every test's module.
struct Statement {
  const char* name;
  std::function<db::DataSet&(TDM_Report&)> dataSet;
  std::vector<std::pair<std::string, std::string>> params;
};

// Every data set and statement of the module with the values a build gives them.
const std::vector<Statement>& Statements() {
  // Built once on first call and shared by every test.
  static const std::vector<Statement> statements = {
      {"QueryP_HTRX",
       [](TDM_Report& m) -> db::DataSet& { return m.QueryP_HTRX; },
       {{"PERIOD1", "202401"}, {"PERIOD2", kPeriod}}},
      {"AdsQueryJobOrder",
       [](TDM_Report& m) -> db::DataSet& { return m.AdsQueryJobOrder; },
       {{"PERIOD1", "202401"}, {"PERIOD2", kPeriod}}},
      {"AdsQuery1",
       [](TDM_Report& m) -> db::DataSet& { return m.AdsQuery1; },
       {{"PERIOD1", "202401"}, {"PERIOD2", kPeriod}}},
      {"QueryEmp", [](TDM_Report& m) -> db::DataSet& { return m.QueryEmp; }, {{"USERID", kUser}}},
      {"QueryHeadCount",
       [](TDM_Report& m) -> db::DataSet& { return m.QueryHeadCount; },
       {{"PERIOD1", "202401"}, {"PERIOD2", kPeriod}}},
      {"QryReport",
       [](TDM_Report& m) -> db::DataSet& { return m.QryReport; },
       {{"USERID", kUser}, {"EMPSTATUS", "A"}, {"DEPT1", "D01"}, {"DEPT2", "D99"}}},
      {"QueryYTDEmp1", [](TDM_Report& m) -> db::DataSet& { return m.QueryYTDEmp1; }, {}},
      {"QueryYTDEMPL",
       [](TDM_Report& m) -> db::DataSet& { return m.QueryYTDEMPL; },
       {{"PERIOD1", "202401"}, {"PERIOD2", kPeriod}, {"EMPNO1", "E0001"}, {"EMPNO2", "E9999"}}},
      {"AdsQueryMedical", [](TDM_Report& m) -> db::DataSet& { return m.AdsQueryMedical; }, {}},
      {"AdsTablePDTRXF", [](TDM_Report& m) -> db::DataSet& { return m.AdsTablePDTRXF; }, {}},
      {"AdsQueryDEDUCT",
       [](TDM_Report& m) -> db::DataSet& { return m.AdsQueryDEDUCT; },
       {{"PERIOD1", "202401"}, {"PERIOD2", kPeriod}, {"EMPCODE", "E0001"}}},
      {"AdsQueryClaim",
       [](TDM_Report& m) -> db::DataSet& { return m.AdsQueryClaim; },
       {{"EMPCODE", "E0001"},
        {"PERIOD", kPeriod},
        {"CYCLE1", "M"},
        {"CYCLE2", "E"},
        {"MEDICAL_CODE", "EXPENSES"}}},
      {"AdsQueryTableRef",
       [](TDM_Report& m) -> db::DataSet& { return m.AdsQueryTableRef; },
       {{"PERIOD", kPeriod}}},
      {"AdsQueryMVP", [](TDM_Report& m) -> db::DataSet& { return m.AdsQueryMVP; }, {}},
      {"TableHTRX", [](TDM_Report& m) -> db::DataSet& { return m.TableHTRX; }, {}},
      {"TableTmpHist1", [](TDM_Report& m) -> db::DataSet& { return m.TableTmpHist1; }, {}},
      {"AdsTable1", [](TDM_Report& m) -> db::DataSet& { return m.AdsTable1; }, {}},
  };
  return statements;
}

// The progress window shows through a recording UI rather than on standard error.
class TDM_ReportTest : public ::testing::Test {
 protected:
  // SetDetailBinding leaves the window shown for the build that follows.
  void TearDown() override { ProgressHide(); }

  // ui_ is declared before scopedUi_, so it is constructed first and destroyed last, outliving the
  // scope that installs it.
  ui::ScriptedUi ui_;
  ui::ScopedUi scopedUi_{ui_};
};

void ReadEverything(TDM_Report& module) {
  for (const Statement& statement : Statements()) {
    SCOPED_TRACE(statement.name);
    db::DataSet& dataSet = statement.dataSet(module);
    // Only queries take parameters. Tables fail the dynamic_cast and are opened as they are.
    if (auto* query = dynamic_cast<db::Query*>(&dataSet)) {
      for (const auto& [name, value] : statement.params) query->ParamByName(name).SetText(value);
    }
    EXPECT_NO_THROW({
      dataSet.Open();
      dataSet.First();
    });
  }
  // Deleting the user's lines must also work once every data set has been read.
  EXPECT_NO_THROW(module.DeleteUserLines(kUser));
}

TEST_F(TDM_ReportTest, EveryDataSetGetsItsTablePasswordOnFreeTables) {
  testing::PayrollDatabase database;
  TDM_Report module(database.Connection(), kUser, kPeriod);
  // These twenty data sets are open right after construction.
  for (db::DataSet* opened : std::initializer_list<db::DataSet*>{
           &module.TableCode,        &module.TableCoOT,         &module.TableCoShf,
           &module.TableBank,        &module.TableP_Hist1,      &module.TableDTrxAW,
           &module.TableDtrxAbsent,  &module.TableDTrxLV,       &module.TableDTrxNPLDay,
           &module.TableDtrxNPLHour, &module.TableDTrxOT,       &module.TableEmpBank,
           &module.TableDtrxSF,      &module.TableDtrxRestDay,  &module.TableALW,
           &module.AdsTableEmpAllw,  &module.AdsTableEMPcareer, &module.TableCoSetup1,
           &module.AdsTableRDSETUP,  &module.TablePaySlipDetail}) {
    EXPECT_TRUE(opened->Active()) << opened->Name();
  }
  ReadEverything(module);
}

TEST_F(TDM_ReportTest, OpensOnADataDictionary) {
  testing::PayrollDatabase database(false);
  TDM_Report module(database.Connection(), kUser, kPeriod);
  ReadEverything(module);
}

TEST_F(TDM_ReportTest, OpensWithoutRestDayKinds) {
  testing::PayrollDatabase database(true, {"PPARA_RD"});
  // Without PPARA_RD, only the rest-day setup stays closed, the module still opens, and the
  // progress window is hidden again.
  TDM_Report module(database.Connection(), kUser, kPeriod);
  EXPECT_FALSE(module.AdsTableRDSETUP.Active());
  EXPECT_TRUE(module.TablePaySlipDetail.Active());
  EXPECT_FALSE(FormMsg().Visible());
}

TEST_F(TDM_ReportTest, AnotherMissingTableIsAnErrorAndHidesTheProgress) {
  testing::PayrollDatabase database(true, {"PPARA_OT"});
  // Any other missing table makes construction throw. The progress window is still hidden
  // afterwards, and DM_Report stays null.
  EXPECT_THROW(TDM_Report(database.Connection(), kUser, kPeriod), db::DbError);
  EXPECT_FALSE(FormMsg().Visible());
  EXPECT_EQ(DM_Report(), nullptr);
}

TEST_F(TDM_ReportTest, PositionsTheCompanySetupOnThePayrollYear) {
  testing::PayrollDatabase database;
  database.Insert("PAYPARA1", {{"YEAR", "2023"}, {"COMPANY", "Old Name Pte Ltd"}});
  database.Insert("PAYPARA1", {{"YEAR", "2024"}, {"COMPANY", "New Name Pte Ltd"}});
  TDM_Report module(database.Connection(), kUser, kPeriod);
  // Here period 202406 gives payroll year "2024", and the company setup must rest on that year's
  // row.
  EXPECT_EQ(module.PayrollYear(), "2024");
  EXPECT_EQ(module.TableCoSetup1.FieldByName("COMPANY").AsText(), "New Name Pte Ltd");
  EXPECT_EQ(DM_Report(), &module);
}

TEST_F(TDM_ReportTest, OpeningPHist4RemovesTheUsersRowsOnly) {
  testing::PayrollDatabase database;
  for (const char* user : {"ADMIN", "CLERK", "ADMIN", "ADMIN2"}) {
    database.Insert("P_HIST4", {{"USERID", user}, {"EMP_CODE", "E0001"}, {"ID", "1"}});
  }
  TDM_Report module(database.Connection(), kUser, kPeriod);
  // Construction leaves P_HIST4 untouched, so both ADMIN rows are still there.
  EXPECT_EQ(database.Count("P_HIST4", "USERID", "ADMIN"), 2);
  module.AdsTable1.Open();
  // Opening AdsTable1 deletes only rows whose user is exactly ADMIN: CLERK and ADMIN2 stay, and
  // those two rows are what the table then shows.
  EXPECT_EQ(database.Count("P_HIST4", "USERID", "ADMIN"), 0);
  EXPECT_EQ(database.Count("P_HIST4", "USERID", "CLERK"), 1);
  EXPECT_EQ(database.Count("P_HIST4", "USERID", "ADMIN2"), 1);
  EXPECT_EQ(module.AdsTable1.RecordCount(), 2);

  database.Insert("P_HIST4", {{"USERID", "ADMIN"}, {"EMP_CODE", "E0002"}});
  module.AdsTable1.Close();
  module.AdsTable1.Open();
  // A row added afterwards is deleted again on reopening, so every Open clears the user's rows.
  EXPECT_EQ(database.Count("P_HIST4", "USERID", "ADMIN"), 0);
}

TEST_F(TDM_ReportTest, DeleteUserLinesKeepsOtherUsersLines) {
  testing::PayrollDatabase database;
  for (const char* user : {"ADMIN", "CLERK", "ADMIN"}) {
    database.Insert("PAYSLIP", {{"USERID", user}, {"PERIOD", kPeriod}, {"EMP_NO", "E0001"}});
  }
  TDM_Report module(database.Connection(), kUser, kPeriod);
  // Deletes ADMIN's three-period lines while CLERK's line stays.
  module.DeleteUserLines("ADMIN");
  EXPECT_EQ(database.Count("PAYSLIP", "USERID", "ADMIN"), 0);
  EXPECT_EQ(database.Count("PAYSLIP", "USERID", "CLERK"), 1);
}

TEST_F(TDM_ReportTest, NewLinesAndHistoryRowsBelongToTheUser) {
  testing::PayrollDatabase database;
  TDM_Report module(database.Connection(), kUser, kPeriod);
  module.TablePaySlipDetail.Append();
  module.TablePaySlipDetail.FieldByName("PERIOD").SetText(kPeriod);
  module.TablePaySlipDetail.FieldByName("EMP_NO").SetText("E0001");
  module.TablePaySlipDetail.Post();
  // The posted row never sets USERID, yet it is stored under the module's user, and the same holds
  // for P_HIST1 below.
  EXPECT_EQ(database.Count("PAYSLIP", "USERID", kUser), 1);

  module.TableP_Hist1.Append();
  module.TableP_Hist1.FieldByName("EMPCODE").SetText("E0001");
  module.TableP_Hist1.FieldByName("ID").SetText("1");
  module.TableP_Hist1.Post();
  EXPECT_EQ(database.Count("P_HIST1", "USERID", kUser), 1);
}

TEST_F(TDM_ReportTest, HistoryShowsTheUsersSummaryRows) {
  testing::PayrollDatabase database;
  database.Insert("P_HIST1", {{"USERID", "ADMIN"}, {"EMPCODE", "E0001"}, {"ID", "1"}});
  database.Insert("P_HIST1", {{"USERID", "ADMIN"}, {"EMPCODE", "E0001"}, {"ID", "2"}});
  database.Insert("P_HIST1", {{"USERID", "CLERK"}, {"EMPCODE", "E0001"}, {"ID", "1"}});
  TDM_Report module(database.Connection(), kUser, kPeriod);
  // TableP_Hist1 shows one of the three rows, while TableTmpHist1 shows all three regardless of
  // user.
  EXPECT_EQ(module.TableP_Hist1.RecordCount(), 1);
  module.TableTmpHist1.Open();
  EXPECT_EQ(module.TableTmpHist1.RecordCount(), 3);
}

TEST_F(TDM_ReportTest, DetailTablesFollowThePeriodSumsWhileBound) {
  testing::PayrollDatabase database;
  for (const char* employee : {"E0001", "E0002"}) {
    database.Insert("EMPLOYEE", {{"EMP_NO", employee}});
    database.Insert("EMPSERV", {{"EMP_NO", employee}, {"USERID", kUser}});
    database.Insert("P_HTRX", {{"EMPCODE", employee}, {"PERIOD", kPeriod}, {"CYCLE", "E"}});
    database.Insert("EMP_BNK", {{"EMP_CODE", employee}, {"BANK_ID", "7171"}});
  }
  database.Insert(
      "P_DTRXAW",
      {{"PERIOD", kPeriod}, {"CYCLE", "E"}, {"EMPCODE", "E0001"}, {"ALLW_DED_CODE", "TRANSPT"}});
  database.Insert(
      "P_DTRXAW",
      {{"PERIOD", kPeriod}, {"CYCLE", "E"}, {"EMPCODE", "E0002"}, {"ALLW_DED_CODE", "MEAL"}});
  database.Insert(
      "P_DTRXAW",
      {{"PERIOD", kPeriod}, {"CYCLE", "E"}, {"EMPCODE", "E0002"}, {"ALLW_DED_CODE", "SHIFT"}});
  TDM_Report module(database.Connection(), kUser, kPeriod);
  module.QueryP_HTRX.ParamByName("PERIOD1").SetText(kPeriod);
  module.QueryP_HTRX.ParamByName("PERIOD2").SetText(kPeriod);
  // QueryP_HTRX opens on E0001, which has one allowance row, then moves to E0002, which has two.
  // TableDTrxAW follows the current row.
  module.QueryP_HTRX.Open();
  EXPECT_EQ(module.TableDTrxAW.RecordCount(), 1);
  module.QueryP_HTRX.Next();
  EXPECT_EQ(module.TableDTrxAW.RecordCount(), 2);

  module.QueryEmp.ParamByName("USERID").SetText(kUser);
  module.QueryEmp.Open();
  // TableEmpBank follows QueryEmp's current employee, E0001.
  EXPECT_EQ(module.TableEmpBank.RecordCount(), 1);
  EXPECT_EQ(module.TableEmpBank.FieldByName("EMP_CODE").AsText(), "E0001");

  // "NIL" unbinds the detail tables, so they show every row: all three allowances and both banks.
  // "DATASET" binds them again to the current transaction row, which is still E0002's.
  module.SetDetailBinding("NIL");
  EXPECT_EQ(module.TableDTrxAW.RecordCount(), 3);
  EXPECT_EQ(module.TableEmpBank.RecordCount(), 2);
  module.SetDetailBinding("DATASET");
  EXPECT_EQ(module.TableDTrxAW.RecordCount(), 2);
}

TEST_F(TDM_ReportTest, ForeignAllowancesOfThePeriodAndOfEveryPeriod) {
  testing::PayrollDatabase database;
  for (const char* period : {"202405", kPeriod, "999999"}) {
    database.Insert("P_DTRXF", {{"EMP_NO", "E0001"}, {"PERIOD", period}, {"ALLOWANCE", "HOUSING"}});
  }
  TDM_Report module(database.Connection(), kUser, kPeriod);
  module.AdsTablePDTRXF.Open();
  // Of rows for 202405, 202406 and 999999, the table shows two: the module's period and 999999,
  // not the earlier period.
  EXPECT_EQ(module.AdsTablePDTRXF.RecordCount(), 2);
}

TEST_F(TDM_ReportTest, YearToDateBasesReadTheirOwnColumnsEachTime) {
  testing::PayrollDatabase database;
  TDM_Report module(database.Connection(), kUser, kPeriod);
  // Even after the SQL is replaced with one naming only EMPCODE, the opened query exposes a
  // WORKDAY field.
  module.QueryYTDEmp1.sql.Clear();
  module.QueryYTDEmp1.sql.Add("SELECT EMPCODE FROM YTDEMPL");
  module.QueryYTDEmp1.Open();
  EXPECT_NE(module.QueryYTDEmp1.FindField("WORKDAY"), nullptr);
}

}  // namespace
}  // namespace payslip::data
