// The query SQL the main window's Query Selection uses.
#include "host/form_main.h"
#include "host/module_forms.h"
#include "query/clause_check.h"
#include "query/criterion.h"
#include "query/query_clause.h"
#include "query/query_error.h"

namespace payslip::host {

std::string BuildQueryClause(db::DataSet& criteria, const std::string& code) {
  // Period window codes ignore the stored criteria rows and use the main window's current period,
  // so they raise QueryError when there is no main window.
  if (query::IsPeriodWindowCode(code)) {
    TFormMain* main = FormMain();
    if (main == nullptr) throw query::QueryError("The period of query " + code + " is not known");
    return query::BuildPeriodWindowClause(criteria.GetConnection(), code, main->context.period);
  }
  // Every other code reads its criteria rows and turns them into a clause.
  return query::CriteriaClause(query::ReadCriteria(criteria, code));
}

void TestQueryClause(db::Connection& connection, const std::string& userId,
                     const std::string& clause) {
  query::TestQueryClause(connection, userId, clause);
}

}  // namespace payslip::host
