/*
 * Stores and clears internet pay advice PDFs in TPAYSLIP. PayAdviceStore works on one live query
 * indexed by EMPCODE, PERIOD and CYCLE: Find positions its cursor by key, and StorePayAdvice or
 * DeletePayAdvice then act on that row. ClearPayAdvice and OpenPayAdviceList share the scope lines
 * that join EMPLOYEE, EMPSERV and TPAYSLIP for one user and period. CycleOfPayPeriod turns a pay
 * period caption into a cycle code.
 */
#include "epayslip/pay_advice.h"

#include <fstream>
#include <vector>

#include "data/table_access.h"
#include "epayslip/epayslip_error.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/param.h"
#include "platform/db/query.h"

namespace payslip::epayslip {
namespace {

db::Blob ReadFileBytes(const std::string& file) {
  // Opening at the end lets tellg give the size, and the read then goes back to the start; an
  // empty file gives an empty blob.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) throw EPayslipError("Cannot open " + file);
  db::Blob blob;
  blob.bytes.resize(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(blob.bytes.data()),
          static_cast<std::streamsize>(blob.bytes.size()));
  if (!in) throw EPayslipError("Cannot read " + file);
  return blob;
}

// "... FROM EMPLOYEE,EMPSERV,TPAYSLIP where ..." with the scope's clauses, as
// lines; the user and the period are parameters.
void AddScopeLines(db::Query& query, const PayAdviceScope& scope) {
  // The scope's clauses follow the fixed joins as they are, one line each, so an empty clause adds
  // an empty line.
  query.sql.Add("where EMPLOYEE.EMP_NO=EMPSERV.EMP_NO AND EMPSERV.USERID=:USERID");
  query.sql.Add("AND EMPLOYEE.EMP_NO=TPAYSLIP.EMPCODE AND TPAYSLIP.PERIOD=:PERIOD");
  query.sql.Add(scope.queryClause);
  query.sql.Add(scope.accessClause);
  query.sql.Add(scope.extraClause);
}

void PrepareScopeQuery(db::Query& query, const PayAdviceScope& scope) {
  // Each of the three joined tables gets its password before the parameters are filled.
  data::GiveTablePassword(query, "EMPLOYEE");
  data::GiveTablePassword(query, "EMPSERV");
  data::GiveTablePassword(query, "TPAYSLIP");
  query.ParamByName("USERID").SetText(scope.userId);
  query.ParamByName("PERIOD").SetText(scope.period);
}

}  // namespace

PayAdviceStore::PayAdviceStore(db::Query& query, std::string userId)
    : query_(query), userId_(std::move(userId)) {}

void PayAdviceStore::Open() {
  // Closing and clearing first lets Open also serve as a reopen, replacing whatever SQL the query
  // held.
  query_.Close();
  query_.sql.Clear();
  query_.sql.Add("SELECT * FROM TPAYSLIP");
  // The index order matches the three key values Find passes to FindKey.
  query_.SetIndexFieldNames("EMPCODE;PERIOD;CYCLE");
  data::EnableTablePassword(query_);
  query_.Open();
}

bool PayAdviceStore::Find(const std::string& empNo, const std::string& period,
                          const std::string& cycle) {
  // A query found inactive is reopened first, so Find still works after the query was closed
  // elsewhere.
  if (!query_.Active()) Open();
  return query_.FindKey({db::Value(empNo), db::Value(period), db::Value(cycle)});
}

void PayAdviceStore::StorePayAdvice(const std::string& empNo, const std::string& period,
                                    const std::string& cycle, const std::string& pdfFile,
                                    bool stamp) {
  // The file is read before the row is touched: a file that cannot be read
  // leaves the stored advice as it was.
  db::Blob bytes = ReadFileBytes(pdfFile);
  // A found row is edited in place, keeping its key fields and USERID.
  if (Find(empNo, period, cycle)) {
    query_.Edit();
  } else {
    query_.Append();
    query_.FieldByName("PERIOD").SetText(period);
    query_.FieldByName("EMPCODE").SetText(empNo);
    query_.FieldByName("CYCLE").SetText(cycle);
    // USERID is written only on new rows, and only when stamping is asked for and the column
    // exists.
    if (db::Field* user = query_.FindField("USERID"); stamp && user != nullptr) {
      user->SetText(userId_);
    }
  }
  // Cancel discards the pending edit or append, so a failed post does not leave the query in edit
  // state.
  try {
    query_.FieldByName("TPAYSLIP").SetBlob(std::move(bytes));
    query_.Post();
  } catch (...) {
    query_.Cancel();
    throw;
  }
}

void PayAdviceStore::DeletePayAdvice(const std::string& empNo, const std::string& period,
                                     const std::string& cycle) {
  // Without a matching row nothing happens and nothing is thrown.
  if (Find(empNo, period, cycle)) query_.Delete();
}

int ClearPayAdvice(db::Connection& connection, const PayAdviceScope& scope,
                   const std::string& cycle) {
  db::Query employees(connection, "AdsQueryDelete");
  // DISTINCT keeps one entry per employee even with several TPAYSLIP rows. The list covers rows of
  // any cycle in the period, so an employee whose rows are all in other cycles adds 0 to the
  // count.
  employees.sql.Add("SELECT DISTINCT EMPLOYEE.EMP_NO FROM EMPLOYEE,EMPSERV,TPAYSLIP");
  AddScopeLines(employees, scope);
  PrepareScopeQuery(employees, scope);
  employees.Open();
  std::vector<std::string> empNos;
  for (employees.First(); !employees.Eof(); employees.Next()) {
    empNos.push_back(employees.FieldByName("EMP_NO").AsText());
  }
  // The employee numbers are collected and the query closed before the transaction starts.
  employees.Close();

  db::Query stamp(connection, "AdsQueryStamp");
  stamp.sql.Add("UPDATE TPAYSLIP SET USERID=:USERID");
  stamp.sql.Add("WHERE EMPCODE=:EMPCODE AND PERIOD=:PERIOD");
  stamp.sql.Add("and CYCLE=:CYCLE");
  db::Query remove(connection, "AdsQueryRemove");
  remove.sql.Add("DELETE FROM TPAYSLIP WHERE EMPCODE=:EMPCODE AND PERIOD=:PERIOD");
  remove.sql.Add("and CYCLE=:CYCLE");
  // Both statements share the period and the cycle; only the stamp takes USERID.
  for (db::Query* query : {&stamp, &remove}) {
    data::GiveTablePassword(*query, "TPAYSLIP");
    query->ParamByName("PERIOD").SetText(scope.period);
    query->ParamByName("CYCLE").SetText(cycle);
  }
  stamp.ParamByName("USERID").SetText(scope.userId);

  int deleted = 0;
  connection.BeginTransaction();
  try {
    // Each employee's rows are stamped and then deleted, in that order, inside the one
    // transaction.
    for (const std::string& empNo : empNos) {
      stamp.ParamByName("EMPCODE").SetText(empNo);
      stamp.ExecSQL();
      remove.ParamByName("EMPCODE").SetText(empNo);
      deleted += static_cast<int>(remove.ExecSQL());
    }
    // The count is returned only after the commit. Any failure rolls back every deletion and
    // rethrows.
    connection.Commit();
  } catch (...) {
    connection.Rollback();
    throw;
  }
  return deleted;
}

void OpenPayAdviceList(db::Query& query, const PayAdviceScope& scope) {
  // Closed and cleared first like PayAdviceStore::Open, then ordered by employee name.
  query.Close();
  query.sql.Clear();
  query.sql.Add("SELECT EMPLOYEE.EMP_NO,EMP_NAME,TPAYSLIP.CYCLE FROM EMPLOYEE,EMPSERV,TPAYSLIP");
  AddScopeLines(query, scope);
  query.sql.Add(" order by emp_name");
  PrepareScopeQuery(query, scope);
  query.Open();
}

std::string CycleOfPayPeriod(const std::string& caption) {
  static const std::pair<const char*, const char*> kCycles[] = {
      {"Mid Month", "M"}, {"End Month", "E"}, {"Special Period", "S"}, {"Bonus Period ", "B"},
      {"Week1", "1"},     {"Week2", "2"},     {"Week3", "3"},          {"Week4", "4"},
      {"Week5", "5"},     {"Claim1", "C"},    {"Claim2", "D"},
  };
  // Captions must match exactly, case and spaces included: Week3 gives 3, and anything unmatched
  // gives E.
  for (const auto& [text, code] : kCycles) {
    if (caption == text) return code;
  }
  return "E";
}

}  // namespace payslip::epayslip
