// Statements of the employee selection queries: the clauses stored queries produce, the
// query editor's data sets, test and preview, and the employee data module.
#include "payroll/sql_corpus.h"
#include "payroll/sql_corpus_fragments.h"

namespace payslip::payroll::corpus {
namespace {

// Select and from of the editor's employee lists; the join, user test, access clause and ordering
// follow as separate lines.
const std::string kEditorEmployees =
    "select EMPLOYEE.PAY_GROUP,EMPLOYEE.HIRED_DATE,EMPLOYEE.LAST_PAYMENT_DATE,employee.emp_no,"
    "employee.emp_name from \"EMPLOYEE.ADT\" EMPLOYEE,\"EMPSERV.ADT\" EMPSERV";

// Column list shared by the data module queries, which add their own FROM and WHERE lines.
const std::string kEmployeeColumns =
    "SELECT EMPLOYEE.EMP_NO,EMPLOYEE.EMP_NAME,EMPLOYEE.PAY_GROUP,EMPLOYEE.HIRED_DATE,"
    "EMPLOYEE.LAST_PAYMENT_DATE,EMPLOYEE.TERMINATION_DATE";

// Returns the fixed editor and data module statements, followed by three generated statements for
// each stored clause.
std::vector<CorpusStatement> QueryStatements() {
  std::vector<CorpusStatement> statements = {
      {"query editor field catalogue",
       {"SELECT * FROM RTABLE", "WHERE", "database1 = 'EMPLOYEE'  or database1 = 'EMPSERV'",
        "and no2 >= 1"},
       {}},
      {"query editor field catalogue lookup",
       {"SELECT * FROM RTABLE", "WHERE", "database1 = 'EMPLOYEE'  or database1 = 'EMPSERV'",
        "and no2 <> 0"},
       {}},
      {"query editor value lists",
       {"SELECT * FROM \"LIST.ADT\" LIST", "WHERE TYPE =:TYPE", "ORDER BY", "ID"},
       {{"TYPE", "SEX"}}},
      {"query editor code values",
       {"SELECT *", "FROM \"CODE.adt\" CODE", "WHERE CATEGORY=:TYPE", "ORDER  BY CODE"},
       {{"TYPE", "DEP"}}},
      {"query editor employees by number",
       {kEditorEmployees, "where EMPLOYEE.EMP_NO=EMPSERV.EMP_NO AND EMPSERV.USERID='" + kUser + "'",
        kAccessClause, "ORDER BY EMPLOYEE.EMP_NO"},
       {}},
      {"query editor employees by name",
       {kEditorEmployees, "where EMPLOYEE.EMP_NO=EMPSERV.EMP_NO AND EMPSERV.USERID='" + kUser + "'",
        kAccessClause, "ORDER BY EMPLOYEE.EMP_Name"},
       {}},

      {"TDataModuleEmp.Query1 design",
       {kEmployeeColumns, "FROM employee,EMPSERV", "WHERE EMPLOYEE.EMP_NO = EMPSERV.EMP_NO AND",
        "EMPSERV.USERID = :USERID"},
       {{"USERID", kUser}}},
      {"TDataModuleEmp.wwTableEmp", {"SELECT * FROM EMPLOYEE"}, {}},
      {"TDataModuleEmp.wwTableEmp GALVINE",
       {"SELECT * FROM EMPLOYEE WHERE EMP_NO is not Null", kAccessClause},
       {}},
      {"TDataModuleEmp.AdsQueryEmp", {kEmployeeColumns, "FROM EMPLOYEE"}, {}},
      {"TDataModuleEmp.AdsQuery1",
       {kEmployeeColumns, "FROM \"EMPLOYEE.ADT\" employee,\"EMPSERV.ADT\" EMPSERV",
        "WHERE EMPLOYEE.EMP_NO = EMPSERV.EMP_NO AND", "EMPSERV.USERID = :USERID",
        "ORDER BY EMPLOYEE.EMP_NO"},
       {{"USERID", kUser}}},
      {"TDataModuleEmp.AdsQueryAllw",
       {"SELECT * FROM \"ALLOWNCE.adt\" ALLOWNCE", "WHERE ALLOWNCE.\"YEAR\" =:YEAR"},
       {{"YEAR", kYear}}},
  };
  // QueryClauses yields fifteen clauses, so the loop adds forty-five statements: an employee list,
  // an editor test and an editor preview per clause.
  for (const NamedClause& clause : QueryClauses()) {
    CorpusStatement list{
        "employee list with query clause, " + clause.name, BaseEmployeeSelect(kUser), {}};
    // Clause, access clause and ordering share one line. For the "no usable rows" clause, a single
    // space, only the access clause and ordering remain.
    list.lines.push_back(clause.clause + kAccessClause + " order by employee.emp_no ");
    // The list is not used after this, so it is moved rather than copied.
    statements.push_back(std::move(list));
    // The test form keeps everything on one line, with the join and user condition in parentheses
    // and the clause appended right after.
    statements.push_back(
        {"query editor test, " + clause.name,
         {"select "
          "EMPLOYEE.PAY_GROUP,EMPLOYEE.HIRED_DATE,EMPLOYEE.LAST_PAYMENT_DATE,employee.emp_no,"
          "employee.emp_name from \"EMPLOYEE.ADT\" EMPLOYEE,\"EMPSERV.ADT\" empserv where "
          "(employee.emp_no = empSERV.emp_no and EMPSERV.userid = '" +
          kUser + "') " + clause.clause},
         {}});
    // The preview puts the clause on its own line and orders by name instead of by number.
    statements.push_back(
        {"query editor preview, " + clause.name,
         {"select "
          "employee.pay_group,employee.emp_no,employee.emp_name,hired_date,last_payment_date,"
          "termination_date,EMPSERV.department,EMPSERV.category from \"EMPLOYEE.ADT\" "
          "EMPLOYEE,\"EMPSERV.ADT\" empserv ",
          "where employee.emp_no = empSERV.emp_no and EMPSERV.userid = '" + kUser + "'",
          clause.clause, "ORDER BY EMPLOYEE.EMP_NAME"},
         {}});
  }
  return statements;
}

}  // namespace

// Registers each statement as its own case of SqlCorpusTest, named through CorpusTestName.
INSTANTIATE_TEST_SUITE_P(Queries, SqlCorpusTest, ::testing::ValuesIn(QueryStatements()),
                         CorpusTestName);

}  // namespace payslip::payroll::corpus
