#pragma once

#include <string>

namespace payslip::db {
class Connection;
class Query;
}  // namespace payslip::db

namespace payslip::epayslip {

// The internet pay advice rows of TPAYSLIP: one PDF per employee, period and
// cycle, kept for the web self-service. Works on the live query "SELECT * FROM
// TPAYSLIP" in EMPCODE;PERIOD;CYCLE order (the report form's AdsQuerypayslip).
class PayAdviceStore {
 public:
  // REQUIRES: `query` outlives the store.
  PayAdviceStore(db::Query& query, std::string userId);

  // (Re)opens the live query with the table password.
  void Open();
  // Stores the bytes of `pdfFile` in the row of (empNo, period, cycle): the row is
  // replaced when it exists, else appended; `stamp` writes USERID on a new row when
  // the table has that column. Throws EPayslipError when the file cannot be read,
  // the database's error when the row cannot be written.
  void StorePayAdvice(const std::string& empNo, const std::string& period, const std::string& cycle,
                      const std::string& pdfFile, bool stamp);
  // Deletes the row of (empNo, period, cycle) if there is one.
  void DeletePayAdvice(const std::string& empNo, const std::string& period,
                       const std::string& cycle);

 private:
  bool Find(const std::string& empNo, const std::string& period, const std::string& cycle);

  db::Query& query_;
  std::string userId_;
};

// The employees a clear or view of the pay advice covers: the user's employees
// (EMPSERV.USERID) narrowed by the call's selection clauses.
struct PayAdviceScope {
  std::string userId;
  std::string period;
  std::string queryClause;
  std::string accessClause;
  std::string extraClause;
};

// Deletes the rows of `cycle` in `scope`'s period for every employee of the scope,
// each row stamped with the user first, in one transaction. Answers the number of
// rows deleted. Database errors pass through and delete nothing.
int ClearPayAdvice(db::Connection& connection, const PayAdviceScope& scope,
                   const std::string& cycle);

// Opens `query` over the scope's rows of the period: EMP_NO, EMP_NAME and CYCLE
// ordered by name, one line per stored row.
void OpenPayAdviceList(db::Query& query, const PayAdviceScope& scope);

// The cycle code of a pay period choice caption ("Mid Month" M ... "Claim2" D; any
// other, "Mid && End Month" included, E).
std::string CycleOfPayPeriod(const std::string& caption);

}  // namespace payslip::epayslip
