/*
 * Builds and tears down the payslip data module. The constructor gives the queries their statement
 * text and the tables their file names, indexes and read-only flags. It links TableEmpBank to the
 * payslip query through DataSourcePaySlip, gives the table passwords, opens the tables and
 * positions the company setup on the payroll year. Only after all of that succeeds does the new
 * module become the one DM_PaySlip returns, and it keeps the module it replaced in previous_. The
 * destructor puts that module back if this one is still current, closes every data set and
 * unprepares the three queries.
 */
#include "data/dm_payslip.h"

#include <utility>

#include "data/table_access.h"
#include "platform/db/db_error.h"
#include "platform/ui/call_scope.h"

namespace payslip::data {
namespace {

// The payslip data module of the running call.
TDM_PaySlip*& current() { return ui::CallScope::Slot<TDM_PaySlip>(); }

// readOnly defaults to false, so TableEmpBank, TableHTRX, TableMSO and AdsTableEmp stay writable.
void SetTable(db::Table& table, std::string name, std::string indexFieldNames,
              bool readOnly = false) {
  table.tableName = std::move(name);
  table.SetIndexFieldNames(std::move(indexFieldNames));
  table.readOnly = readOnly;
}

}  // namespace

TDM_PaySlip::TDM_PaySlip(db::Connection& connection, std::string payrollYear)
    : QueryYTDTrx(connection, "QueryYTDTrx"),
      QueryPaySlip(connection, "QueryPaySlip"),
      DataSourcePaySlip(&QueryPaySlip),
      TableEmpBank(connection, "TableEmpBank"),
      TableLvSet(connection, "TableLvSet"),
      TableEmpLvPrdTx(connection, "TableEmpLvPrdTx"),
      QueryCosetup(connection, "QueryCosetup"),
      wwTableLVTX(connection, "wwTableLVTX"),
      TableHTRX(connection, "TableHTRX"),
      TableCode(connection, "TableCode"),
      TableMSO(connection, "TableMSO"),
      AdsTableBank(connection, "AdsTableBank"),
      AdsTableEmp(connection, "AdsTableEmp"),
      AdsQryCareer(connection, "AdsQryCareer"),
      payrollYear_(std::move(payrollYear)) {
  // PERIOD1 and PERIOD2 bound the period range, both ends included. The statement gives one row
  // per employee code found in both P_htrx and EMPLOYEE, in code order.
  QueryYTDTrx.sql.Add("SELECT COUNT(P_htrx.\"PERIOD\") ,");
  QueryYTDTrx.sql.Add(" P_htrx.\"EMPCODE\" , sum(P_htrx.\"CPFEMPEE\" ) AS CPFEMPEE,");
  QueryYTDTrx.sql.Add(" sum( P_htrx.\"CPFEMPER\" ) AS CPFEMPER");
  QueryYTDTrx.sql.Add("FROM \"P_htrx.ADT\" P_htrx,\"EMPLOYEE.ADT\" EMPLOYEE   ");
  QueryYTDTrx.sql.Add("WHERE ( P_htrx.\"PERIOD\" >=:PERIOD1 AND PERIOD <= :PERIOD2 )  ");
  QueryYTDTrx.sql.Add("AND ( P_htrx.EMPCODE = Employee.EMP_NO )");
  QueryYTDTrx.sql.Add("GROUP BY P_htrx.\"EMPCODE\" order BY P_htrx.\"EMPCODE\"");

  // Joins four tables. A P_HTRX row comes back once for each PAYSLIP line with the same employee,
  // period and cycle, and EMPSERV supplies the user that the lines belong to.
  QueryPaySlip.sql.Add("SELECT P_HTRX.EMPCODE, P_HTRX.PERIOD, P_HTRX.CYCLE, EMPLOYEE.EMP_NAME,");
  QueryPaySlip.sql.Add("PAYSLIP.PRTLINE, PAYSLIP.DESC1, P_HTRX.NETT_WAGE");
  QueryPaySlip.sql.Add("FROM P_HTRX, EMPLOYEE, EMPSERV, PAYSLIP");
  QueryPaySlip.sql.Add(
      "WHERE P_HTRX.EMPCODE = EMPLOYEE.EMP_NO AND EMPLOYEE.EMP_NO = EMPSERV.EMP_NO");
  QueryPaySlip.sql.Add("AND PAYSLIP.USERID = EMPSERV.USERID AND PAYSLIP.EMP_NO = P_HTRX.EMPCODE");
  QueryPaySlip.sql.Add("AND PAYSLIP.PERIOD = P_HTRX.PERIOD AND PAYSLIP.CYCLE = P_HTRX.CYCLE");
  QueryPaySlip.sql.Add("ORDER BY P_HTRX.EMPCODE, PAYSLIP.PRTLINE");

  SetTable(TableEmpBank, "EMP_BNK.ADT", "EMP_CODE");
  // TableEmpBank follows the current row of QueryPaySlip: its EMP_CODE index is matched against
  // the query's EMPCODE field.
  TableEmpBank.masterFields = "EMPCODE";
  TableEmpBank.SetMasterSource(&DataSourcePaySlip);
  SetTable(TableLvSet, "LEAVESET.ADT", "PERIOD", true);
  SetTable(TableEmpLvPrdTx, "EMP_LVTX.ADT", "FIN_PERIOD;EMPCODE;LEAVE_CODE;YEAR;MONTH", true);
  // Though named as a query, QueryCosetup is a Table over PAYPARA1.adt indexed by YEAR, so FindKey
  // below can seek the payroll year on that index.
  SetTable(QueryCosetup, "PAYPARA1.adt", "YEAR", true);
  // wwTableLVTX and TableHTRX both read P_HTRX.ADT with the same index; only TableHTRX is
  // writable.
  SetTable(wwTableLVTX, "P_HTRX.ADT", "EMPCODE;PERIOD;CYCLE;PAYDAY", true);
  SetTable(TableHTRX, "P_HTRX.ADT", "EMPCODE;PERIOD;CYCLE;PAYDAY");
  SetTable(TableCode, "CODE.adt", "CATEGORY;CODE", true);
  SetTable(TableMSO, "MEDISAVE.ADT", "PERIOD;EMPCODE");
  SetTable(AdsTableBank, "PAY_BANK.ADT", "BANK_ID;BANK_BRANCH", true);
  SetTable(AdsTableEmp, "EMPLOYEE.ADT", "EMP_NO");

  // Takes the EMPCODE and DATE parameters. The descending order puts the latest salary that took
  // effect on or before DATE first.
  AdsQryCareer.sql.Add("SELECT NEW_SALARY FROM EMP_PROS WHERE EMP_CODE=:EMPCODE AND");
  AdsQryCareer.sql.Add("PAY_EFFECTIVE_DATE<=:DATE");
  AdsQryCareer.sql.Add("ORDER BY PAY_EFFECTIVE_DATE DESC");

  // The client reads a table's first record as it opens, so every password is
  // given before the first open.
  EnableTablePassword(QueryYTDTrx);
  for (const char* table : {"EMPLOYEE.ADT", "P_HTRX.ADT", "EMPSERV.ADT"}) {
    GiveTablePassword(QueryYTDTrx, table);
  }
  for (db::Query* query : {&QueryPaySlip, &AdsQryCareer}) {
    EnableTablePassword(*query);
    for (const char* table : {"EMPLOYEE.ADT", "P_HTRX.ADT", "EMPSERV.ADT", "PAYSLIP.ADT"}) {
      GiveTablePassword(*query, table);
    }
  }
  // These tables only get password mode switched on; no table names are given for them, unlike the
  // queries above.
  for (db::Table* table : {&wwTableLVTX, &TableHTRX, &AdsTableEmp, &QueryCosetup, &TableEmpBank}) {
    EnableTablePassword(*table);
  }

  for (db::Table* table : {&AdsTableBank, &TableCode, &TableLvSet, &TableEmpBank, &wwTableLVTX,
                           &TableEmpLvPrdTx, &TableHTRX}) {
    table->Open();
  }
  // QueryCosetup and TableMSO open apart from the loop: the first must then be positioned by
  // FindKey, and the second may fail.
  QueryCosetup.Open();
  QueryCosetup.FindKey({payrollYear_});
  // Guarded: databases without Medisave contributions have no MEDISAVE table.
  try {
    TableMSO.Open();
  } catch (const db::DbError&) {
  }
  // Registration comes last, so a constructor that throws never becomes the current module;
  // previous_ keeps the module this one displaced.
  previous_ = std::exchange(current(), this);
}

TDM_PaySlip::~TDM_PaySlip() {
  // If a module created later is still current, it is left as it is.
  if (current() == this) current() = previous_;
  for (db::DataSet* dataSet : std::initializer_list<db::DataSet*>{
           &TableEmpBank, &AdsTableBank, &TableCode, &TableLvSet, &wwTableLVTX, &TableEmpLvPrdTx,
           &TableHTRX, &QueryCosetup, &TableMSO, &AdsTableEmp, &QueryYTDTrx, &QueryPaySlip,
           &AdsQryCareer}) {
    dataSet->Close();
  }
  // Only the three queries are unprepared; the tables need only Close.
  QueryYTDTrx.Unprepare();
  QueryPaySlip.Unprepare();
  AdsQryCareer.Unprepare();
}

// Reads the slot that ui::CallScope gives for the running call.
TDM_PaySlip* DM_PaySlip() { return current(); }

}  // namespace payslip::data
