/*
 * Tests the TDM_PaySlip data module against a freshly built payroll database. Construction opens
 * most data sets with the table password, puts the company setup on the payroll year, tolerates a
 * missing MEDISAVE table and throws for other missing tables. While a module lives, DM_PaySlip
 * returns it. ReadEverything sets the query parameters, then opens and positions every data set,
 * proving each one can read the encrypted tables.
 */
#include "data/dm_payslip.h"

#include <gtest/gtest.h>

#include "platform/db/db_error.h"
#include "platform/db/table.h"
#include "support/payroll_database.h"

namespace payslip::data {
namespace {

TEST(TableAccess, EncryptedTablesNeedThePasswordOnFreeTables) {
  testing::PayrollDatabase database;
  // A bare table opened without the password throws on the encrypted P_HTRX table, so the module's
  // opens below succeed only because it supplies the password.
  db::Table table(database.Connection(), "Bare");
  table.tableName = "P_HTRX.ADT";
  EXPECT_THROW(table.Open(), db::DbError);
}

// Every data set of the module reads, proving it was given its table password.
void ReadEverything(TDM_PaySlip& module) {
  // These queries take parameters, which must be set before Open.
  module.QueryYTDTrx.ParamByName("PERIOD1").SetText("202401");
  module.QueryYTDTrx.ParamByName("PERIOD2").SetText("202406");
  module.AdsQryCareer.ParamByName("EMPCODE").SetText("E0001");
  module.AdsQryCareer.ParamByName("DATE").SetText("2024-06-30");
  for (db::DataSet* dataSet : std::initializer_list<db::DataSet*>{
           &module.QueryYTDTrx, &module.QueryPaySlip, &module.TableEmpBank, &module.TableLvSet,
           &module.TableEmpLvPrdTx, &module.QueryCosetup, &module.wwTableLVTX, &module.TableHTRX,
           &module.TableCode, &module.TableMSO, &module.AdsTableBank, &module.AdsTableEmp,
           &module.AdsQryCareer}) {
    // Names the data set in any failure, since all of them run in one loop.
    SCOPED_TRACE(dataSet->Name());
    EXPECT_NO_THROW({
      dataSet->Open();
      dataSet->First();
    });
  }
}

TEST(TDM_PaySlip, EveryDataSetGetsItsTablePasswordOnFreeTables) {
  testing::PayrollDatabase database;
  TDM_PaySlip module(database.Connection(), "2024");
  // These nine are open right after construction, while AdsTableEmp stays closed until
  // ReadEverything opens it.
  for (db::DataSet* opened : std::initializer_list<db::DataSet*>{
           &module.AdsTableBank, &module.TableCode, &module.TableLvSet, &module.TableEmpBank,
           &module.wwTableLVTX, &module.TableEmpLvPrdTx, &module.TableHTRX, &module.QueryCosetup,
           &module.TableMSO}) {
    EXPECT_TRUE(opened->Active()) << opened->Name();
  }
  EXPECT_FALSE(module.AdsTableEmp.Active());
  ReadEverything(module);
}

TEST(TDM_PaySlip, OpensOnADataDictionary) {
  // The same reads as the previous test, with the database built with false in place of the
  // default.
  testing::PayrollDatabase database(false);
  TDM_PaySlip module(database.Connection(), "2024");
  ReadEverything(module);
}

TEST(TDM_PaySlip, PositionsTheCompanySetupOnThePayrollYear) {
  testing::PayrollDatabase database;
  database.Insert("PAYPARA1", {{"YEAR", "2023"}, {"COMPANY", "Old Name Pte Ltd"}});
  database.Insert("PAYPARA1", {{"YEAR", "2024"}, {"COMPANY", "New Name Pte Ltd"}});
  database.Insert("PAYPARA1", {{"YEAR", "2025"}, {"COMPANY", "Next Name Pte Ltd"}});
  TDM_PaySlip module(database.Connection(), "2024");
  // Of three PAYPARA1 rows, the module given "2024" must rest on that year's row, not the first or
  // the last.
  EXPECT_EQ(module.QueryCosetup.FieldByName("COMPANY").AsText(), "New Name Pte Ltd");
}

TEST(TDM_PaySlip, OpensWithoutMedisave) {
  // The second argument lists tables left out of the database. Without MEDISAVE, only TableMSO
  // stays closed and the module still opens.
  testing::PayrollDatabase database(true, {"MEDISAVE"});
  TDM_PaySlip module(database.Connection(), "2024");
  EXPECT_FALSE(module.TableMSO.Active());
  EXPECT_TRUE(module.TableHTRX.Active());
}

TEST(TDM_PaySlip, AnotherMissingTableIsAnError) {
  testing::PayrollDatabase database(true, {"LEAVESET"});
  EXPECT_THROW(TDM_PaySlip(database.Connection(), "2024"), db::DbError);
  // A failed construction leaves DM_PaySlip null.
  EXPECT_EQ(DM_PaySlip(), nullptr);
}

TEST(TDM_PaySlip, IsTheModulesPayslipDataModuleWhileItLives) {
  testing::PayrollDatabase database;
  EXPECT_EQ(DM_PaySlip(), nullptr);
  {
    TDM_PaySlip module(database.Connection(), "2024");
    // DM_PaySlip returns the module while it lives and goes back to null once it leaves scope.
    EXPECT_EQ(DM_PaySlip(), &module);
  }
  EXPECT_EQ(DM_PaySlip(), nullptr);
}

TEST(TDM_PaySlip, BankAccountsFollowThePayslipLines) {
  testing::PayrollDatabase database;
  database.Insert("EMP_BNK", {{"EMP_CODE", "E0001"}, {"BANK_ID", "7171"}});
  database.Insert("EMP_BNK", {{"EMP_CODE", "E0002"}, {"BANK_ID", "7339"}});
  database.Insert("EMPLOYEE", {{"EMP_NO", "E0002"}, {"EMP_NAME", "Tan Ah Kow"}});
  database.Insert("EMPSERV", {{"EMP_NO", "E0002"}, {"USERID", "ADMIN"}});
  database.Insert("P_HTRX", {{"EMPCODE", "E0002"}, {"PERIOD", "202406"}, {"CYCLE", "E"}});
  database.Insert("PAYSLIP", {{"USERID", "ADMIN"},
                              {"EMP_NO", "E0002"},
                              {"PERIOD", "202406"},
                              {"CYCLE", "E"},
                              {"PRTLINE", "A00"}});
  // Only E0002 has a payslip line, so after QueryPaySlip opens, the bank table shows that
  // employee's single account and not E0001's.
  TDM_PaySlip module(database.Connection(), "2024");
  module.QueryPaySlip.Open();
  ASSERT_FALSE(module.QueryPaySlip.IsEmpty());
  EXPECT_EQ(module.TableEmpBank.RecordCount(), 1);
  EXPECT_EQ(module.TableEmpBank.FieldByName("BANK_ID").AsText(), "7339");
}

}  // namespace
}  // namespace payslip::data
