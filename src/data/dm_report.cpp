/*
 * Builds and tears down the report data module. The constructor runs DefineStatements,
 * DefineTables, GiveTablePasswords and Create in that order, then becomes the module DM_Report
 * returns. DefineTables names each table's file, index and read-only flag and attaches the
 * handlers that stamp, filter or clear rows by the user id. GiveTablePasswords has to come before
 * Create, because Create opens the tables. Create then binds the eight detail tables to the
 * transaction query through SetDetailBinding. The destructor restores the previous module, closes
 * the data sets and unprepares the queries.
 */
#include "data/dm_report.h"

#include <utility>

#include "data/progress.h"
#include "data/table_access.h"
#include "platform/db/db_error.h"
#include "platform/ui/call_scope.h"

namespace payslip::data {
namespace {

// The report data module of the running call.
TDM_Report*& current() { return ui::CallScope::Slot<TDM_Report>(); }

// Master fields shared by the detail tables: each detail row belongs to one transaction by period,
// cycle and employee. Five of the detail tables also use this string as their index.
constexpr const char* kDetailLink = "PERIOD;CYCLE;EMPCODE";

void SetTable(db::Table& table, std::string name, std::string indexFieldNames,
              bool readOnly = false) {
  table.tableName = std::move(name);
  table.SetIndexFieldNames(std::move(indexFieldNames));
  table.readOnly = readOnly;
}

// Gives the data set the password for each named table in turn.
void GivePasswordsFor(db::DataSet& dataSet, std::initializer_list<const char*> tables) {
  for (const char* table : tables) GiveTablePassword(dataSet, table);
}

}  // namespace

// payrollYear_ is the first four characters of the period: "202406" gives "2024". A period shorter
// than four characters is taken whole.
TDM_Report::TDM_Report(db::Connection& connection, std::string userId, std::string period)
    : QueryP_HTRX(connection, "QueryP_HTRX"),
      DataSourceP_HTRX(&QueryP_HTRX),
      AdsQueryJobOrder(connection, "AdsQueryJobOrder"),
      AdsQuery1(connection, "AdsQuery1"),
      TableDtrxAbsent(connection, "TableDtrxAbsent"),
      TableDTrxAW(connection, "TableDTrxAW"),
      TableDTrxLV(connection, "TableDTrxLV"),
      TableDTrxNPLDay(connection, "TableDTrxNPLDay"),
      TableDtrxNPLHour(connection, "TableDtrxNPLHour"),
      TableDTrxOT(connection, "TableDTrxOT"),
      TableDtrxRestDay(connection, "TableDtrxRestDay"),
      TableDtrxSF(connection, "TableDtrxSF"),
      QueryEmp(connection, "QueryEmp"),
      DataSourceEmp(&QueryEmp),
      TableEmpBank(connection, "TableEmpBank"),
      TableP_Hist1(connection, "TableP_Hist1"),
      TableTmpHist1(connection, "TableTmpHist1"),
      TableCoSetup1(connection, "TableCoSetup1"),
      TableCode(connection, "TableCode"),
      TableALW(connection, "TableALW"),
      TableBank(connection, "TableBank"),
      TableCoShf(connection, "TableCoShf"),
      TableCoOT(connection, "TableCoOT"),
      AdsTableRDSETUP(connection, "AdsTableRDSETUP"),
      TableHTRX(connection, "TableHTRX"),
      AdsQueryMVP(connection, "AdsQueryMVP"),
      AdsTable1(connection, "AdsTable1"),
      AdsTableEMPcareer(connection, "AdsTableEMPcareer"),
      AdsTableEmpAllw(connection, "AdsTableEmpAllw"),
      QueryHeadCount(connection, "QueryHeadCount"),
      QryReport(connection, "QryReport"),
      QueryYTDEmp1(connection, "QueryYTDEmp1"),
      QueryYTDEMPL(connection, "QueryYTDEMPL"),
      AdsQueryMedical(connection, "AdsQueryMedical"),
      AdsTablePDTRXF(connection, "AdsTablePDTRXF"),
      QueryP_HTRX1(connection, "QueryP_HTRX1"),
      AdsQueryAW(connection, "AdsQueryAW"),
      AdsQueryDEDUCT(connection, "AdsQueryDEDUCT"),
      AdsQueryClaim(connection, "AdsQueryClaim"),
      AdsQueryDEL(connection, "AdsQueryDEL"),
      AdsQueryTableRef(connection, "AdsQueryTableRef"),
      AdsQueryKLBAW(connection, "AdsQueryKLBAW"),
      TablePaySlipDetail(connection, "TablePaySlipDetail"),
      userId_(std::move(userId)),
      period_(std::move(period)),
      payrollYear_(period_.substr(0, 4)) {
  DefineStatements();
  DefineTables();
  GiveTablePasswords();
  Create();
  previous_ = std::exchange(current(), this);
}

// The eight per-transaction detail tables, which the password, binding and closing loops share.
std::array<db::Table*, 8> TDM_Report::DetailTables() {
  return {&TableDTrxAW,      &TableDtrxAbsent, &TableDTrxLV, &TableDTrxNPLDay,
          &TableDtrxNPLHour, &TableDTrxOT,     &TableDtrxSF, &TableDtrxRestDay};
}

void TDM_Report::DefineTables() {
  // The absent, allowance and leave details index on the link fields first, and the last two add a
  // code and a row number after them.
  SetTable(TableDtrxAbsent, "P_DTRXAS.ADT", "PERIOD;CYCLE;EMPCODE", true);
  SetTable(TableDTrxAW, "P_DTRXAW.ADT", "PERIOD;CYCLE;EMPCODE;ALLW_DED_CODE;NO", true);
  SetTable(TableDTrxLV, "P_DTRXLV.ADT", "PERIOD;CYCLE;EMPCODE;ALLW_DED_CODE;ID", true);
  SetTable(TableDTrxNPLDay, "P_DTRXND.ADT", kDetailLink, true);
  SetTable(TableDtrxNPLHour, "P_DTRXNH.ADT", kDetailLink, true);
  SetTable(TableDTrxOT, "P_DTRXOT.ADT", kDetailLink, true);
  SetTable(TableDtrxRestDay, "P_DTRXRD.ADT", kDetailLink, true);
  SetTable(TableDtrxSF, "P_DTRXSF.ADT", kDetailLink, true);
  SetTable(TableEmpBank, "EMP_BNK.ADT", "EMP_CODE", true);

  SetTable(TableP_Hist1, "P_HIST1.ADT", "USERID;EMPCODE;ID;ALW_CODE;DESC01");
  SetTable(TableTmpHist1, "P_HIST1.ADT", "USERID;EMPCODE;ID;ALW_CODE;DESC01");
  // Both history tables use P_HIST1.ADT. A new record in either one starts with the module's user
  // id.
  for (db::Table* history : {&TableP_Hist1, &TableTmpHist1}) {
    history->onNewRecord = [this](db::DataSet& dataSet) {
      dataSet.FieldByName("USERID").SetText(userId_);
    };
  }
  // The history rows shown are the user's summary rows.
  TableP_Hist1.onFilterRecord = [this](db::DataSet& dataSet) {
    // While filtering is on, only rows of this user whose ID text is exactly "1" pass.
    return dataSet.FieldByName("USERID").AsText() == userId_ &&
           dataSet.FieldByName("ID").AsText() == "1";
  };
  TableP_Hist1.filtered = true;

  SetTable(TableCoSetup1, "PAYPARA1.ADT", "YEAR", true);
  SetTable(TableCode, "CODE.ADT", "CATEGORY;CODE", true);
  SetTable(TableALW, "ALLOWNCE.ADT", "ALLOW_CODE;YEAR", true);
  SetTable(TableBank, "PAY_BANK.ADT", "BANK_ID;BANK_BRANCH", true);
  SetTable(TableCoShf, "PPARA_SF.ADT", "YEAR;SHIFT_STATUS;SHIFT_DESC", true);
  SetTable(TableCoOT, "PPARA_OT.ADT", "YEAR;OTTYPE;OT_DESC", true);
  // The settings the line writers look up for every transaction.
  for (db::Table* table : {&TableALW, &TableCoShf, &TableCoOT}) table->keepKeySearches = true;
  SetTable(AdsTableRDSETUP, "PPARA_RD", "YEAR;RESTDAY_TYPE");
  SetTable(TableHTRX, "P_HTRX.ADT", "EMPCODE;PERIOD;CYCLE;PAYDAY");
  SetTable(AdsTable1, "P_HIST4.ADT", "USERID;EMP_CODE");
  // The user's rows of the last run go each time the table opens.
  AdsTable1.afterOpen = [this](db::DataSet& dataSet) {
    // The range is set on the first index field, USERID. Rows in it are deleted one at a time
    // until none are left, then the range is lifted so the table shows every user again.
    dataSet.SetRange({userId_}, {userId_});
    while (!dataSet.IsEmpty()) dataSet.Delete();
    dataSet.CancelRange();
  };
  SetTable(AdsTableEMPcareer, "EMP_PROS.ADT", "EMP_CODE;PAY_EFFECTIVE_DATE;ID");
  SetTable(AdsTableEmpAllw, "EMP_ALW", "EMP_NO;ALLOW_CODE;ID");

  // TablePaySlipDetail is a query; a new row in it also starts with the module's user id.
  TablePaySlipDetail.onNewRecord = [this](db::DataSet& dataSet) {
    dataSet.FieldByName("USERID").SetText(userId_);
  };
}

// The client reads a table's first record as it opens, so the passwords that the
// tables' opening handlers give go on before any table opens.
void TDM_Report::GiveTablePasswords() {
  // Password mode is switched on for the detail tables and the tables listed next; the queries
  // after them get named tables.
  for (db::Table* table : DetailTables()) EnableTablePassword(*table);
  for (db::Table* table : {&AdsTableEmpAllw, &AdsTableEMPcareer, &TableCoSetup1, &TableEmpBank,
                           &TableHTRX, &TableP_Hist1, &TableTmpHist1}) {
    EnableTablePassword(*table);
  }
  for (db::Query* query : {&QueryP_HTRX, &AdsQueryJobOrder, &AdsQuery1}) {
    GivePasswordsFor(*query, {"PAYSLIP", "EMPLOYEE.ADT", "P_HTRX.ADT", "EMPSERV.ADT"});
  }
  GivePasswordsFor(QryReport, {"EMPLOYEE.ADT", "EMPSERV.ADT"});
  GivePasswordsFor(QueryEmp, {"EMPLOYEE.ADT", "EMPSERV.ADT"});
  EnableTablePassword(QueryYTDEMPL);
  GiveTablePassword(QueryYTDEMPL, "YTDEMPL.ADT");
  GivePasswordsFor(QueryHeadCount, {"PAYSLIP", "P_HTRX.ADT", "EMPSERV.ADT", "CASUAL"});
  GiveTablePassword(QueryYTDEmp1, "YTDEMPL");
  GiveTablePassword(AdsTablePDTRXF, "p_dtrxF");
  GiveTablePassword(AdsQueryDEL, "payslip");
  GiveTablePassword(TablePaySlipDetail, "PAYSLIP");
  GiveTablePassword(AdsQueryDEDUCT, "P_DTRXAW");
}

void TDM_Report::Create() {
  ProgressShow(1, "Opening Table TableEmpBank");
  try {
    // The details open unbound and are bound only after every open before the binding succeeds. If
    // an open throws, they stay unbound.
    SetDetailBinding("NIL");
    TablePaySlipDetail.Close();
    TableP_Hist1.Close();
    // TableP_Hist1 was just closed, so it opens again here with its filter on.
    for (db::Table* table : {&TableCode, &TableCoOT, &TableCoShf, &TableBank, &TableP_Hist1}) {
      table->Open();
    }
    for (db::Table* table :
         {&TableDTrxAW, &TableDtrxAbsent, &TableDTrxLV, &TableDTrxNPLDay, &TableDtrxNPLHour,
          &TableDTrxOT, &TableEmpBank, &TableDtrxSF, &TableDtrxRestDay, &TableALW}) {
      table->Open();
    }
    // Closed first so that a table that is already open is opened again.
    for (db::Table* table : {&AdsTableEmpAllw, &AdsTableEMPcareer, &TableCoSetup1}) {
      table->Close();
      table->Open();
    }
    // Seeks the company setup row of the payroll year, e.g. "2024" for period "202406".
    TableCoSetup1.FindKey({payrollYear_});
    SetDetailBinding("DATASET");

    AdsTableRDSETUP.Close();
    // Guarded: older databases have no rest-day kinds; the rest-day lines work without.
    try {
      AdsTableRDSETUP.Open();
    } catch (const db::DbError&) {
    }

    // The user and the period are bound before the query opens.
    TablePaySlipDetail.ParamByName("USERID").SetText(userId_);
    TablePaySlipDetail.ParamByName("PERIOD").SetText(period_);
    TablePaySlipDetail.Open();
  } catch (...) {
    ProgressHide();
    throw;
  }
  ProgressHide();
}

TDM_Report::~TDM_Report() {
  if (current() == this) current() = previous_;
  for (db::DataSet* dataSet :
       std::initializer_list<db::DataSet*>{&QueryP_HTRX, &QueryYTDEmp1, &TableCoSetup1,
                                           &TableP_Hist1, &TableCode, &TablePaySlipDetail}) {
    dataSet->Close();
  }
  // The detail tables close between the two lists, through the shared array.
  for (db::Table* table : DetailTables()) table->Close();
  for (db::DataSet* dataSet : std::initializer_list<db::DataSet*>{
           &TableCoShf, &QryReport, &TableCoOT, &QueryEmp, &TableALW, &TableBank, &TableEmpBank,
           &QueryHeadCount, &QueryYTDEMPL}) {
    dataSet->Close();
  }
  // TablePaySlipDetail is unprepared as a query, beside the other statements.
  for (db::Query* query : {&QueryP_HTRX, &QueryYTDEmp1, &TablePaySlipDetail, &QryReport, &QueryEmp,
                           &QueryHeadCount, &QueryYTDEMPL}) {
    query->Unprepare();
  }
}

TDM_Report* DM_Report() { return current(); }

// Binds the given user id, not the module's own userId_, and runs AdsQueryDEL's statement.
void TDM_Report::DeleteUserLines(const std::string& userId) {
  AdsQueryDEL.ParamByName("userid").SetText(userId);
  AdsQueryDEL.ExecSQL();
}

void TDM_Report::SetDetailBinding(std::string_view mode) {
  // Any mode other than "NIL" binds; Create passes "DATASET".
  if (mode == "NIL") {
    ProgressShow(100, "release Datasource");
    // Unbinding releases TableEmpBank as well as the eight details.
    for (db::Table* table : DetailTables()) table->SetMasterSource(nullptr);
    TableEmpBank.SetMasterSource(nullptr);
    return;
  }
  ProgressShow(100, "binding Datasource");
  for (db::Table* table : DetailTables()) {
    // The details are only read while the transactions are walked: the rows of the
    // coming transactions are read together.
    table->linkReadAhead = 64;
    // Every detail follows the current row of QueryP_HTRX by period, cycle and employee.
    table->masterFields = kDetailLink;
    table->SetMasterSource(&DataSourceP_HTRX);
  }
  // TableEmpBank follows QueryEmp by EMP_NO, not the transactions, and gets no read-ahead.
  TableEmpBank.masterFields = "EMP_NO";
  TableEmpBank.SetMasterSource(&DataSourceEmp);
}

}  // namespace payslip::data
