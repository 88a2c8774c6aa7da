/*
 * Checks a caller's query clause by appending it to a fixed employee select and running it once.
 * The statement opens with the user id bound and closes at once, and any database error becomes a
 * QueryError that quotes the whole SQL.
 */
#include "query/clause_check.h"

#include "data/table_access.h"
#include "platform/db/db_error.h"
#include "platform/db/param.h"
#include "platform/db/query.h"
#include "query/query_error.h"

namespace payslip::query {

void TestQueryClause(db::Connection& connection, const std::string& userId,
                     const std::string& clause) {
  db::Query test(connection, "wwQuery1");
  // Read forward only: the test needs the statement to run, not the employees held.
  test.unidirectional = true;
  data::GiveTablePassword(test, "EMPLOYEE");
  data::GiveTablePassword(test, "EMPSERV");
  // The parentheses keep the join and the user id test together whatever connective the clause
  // starts with. The clause follows the closing parenthesis after one space.
  test.sql.Add(
      "select EMPLOYEE.PAY_GROUP,EMPLOYEE.HIRED_DATE,EMPLOYEE.LAST_PAYMENT_DATE,"
      "employee.emp_no,employee.emp_name from \"EMPLOYEE.ADT\" EMPLOYEE,\"EMPSERV.ADT\" empserv "
      "where (employee.emp_no = empSERV.emp_no and EMPSERV.userid = :USERID) " +
      clause);
  try {
    // The user id is bound as a parameter rather than written into the SQL text.
    test.ParamByName("USERID").SetText(userId);
    test.Open();
    test.Close();
  } catch (const db::DbError&) {
    // Only DbError is translated. Other exceptions pass through unchanged.
    throw QueryError("Invalid Query String Found ! " + test.sql.Text());
  }
}

}  // namespace payslip::query
