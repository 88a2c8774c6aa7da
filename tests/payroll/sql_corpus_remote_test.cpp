// Statements of the remote pay advice window: upload, clear, view and purge. Most run on
// the remote database; the local password record and the log run on the payroll database.
#include "payroll/sql_corpus.h"
#include "payroll/sql_corpus_fragments.h"

namespace payslip::payroll::corpus {
namespace {

// Short aliases, so each entry below can name its target database as its fourth member.
constexpr CorpusDatabase kRemote = CorpusDatabase::kRemote;
constexpr CorpusDatabase kPayroll = CorpusDatabase::kPayroll;

// Thirteen statements, eleven of them on kRemote; only the password record and the local log rows
// use kPayroll. The clear and view statements pair the remote query and access clauses with the
// shared extra clause. The two cutoff purges bind the same PERIOD value, so the select at or after
// the cutoff and the delete before it split an employee's pay advice at one boundary.
std::vector<CorpusStatement> RemoteStatements() {
  return {
      {"remote adsqryEmp employee",
       {"SELECT EMP_NO,EMP_NAME,PAY_GROUP,HIRED_DATE,TERMINATION_DATE,DEPARTMENT_CODE,"
        "COST_CENTRE_CODE,",
        "EMP_ALIAS,E_PASS,EMAIL_AC_NO,INCOME_TAX_AC_NO,NEW_IC,PASSPORT_NO ,EMP_PASS_AC_NO",
        "FROM EMPLOYEE WHERE EMP_NO=:EMP_NO"},
       {{"EMP_NO", "E0001"}},
       kRemote},
      {"remote adsqryEmpINTPASS login",
       {"SELECT * FROM INTPASS WHERE ID=:EMP_NO"},
       {{"EMP_NO", "E0001"}},
       kRemote},
      {"remote adsqryEmpPV pay advice",
       {"select * FROM TPAYSLIP WHERE EMPCODE=:EMP_NO AND PERIOD=:PERIOD AND CYCLE=:CYCLE"},
       {{"EMP_NO", "E0001"}, {"PERIOD", kPeriod}, {"CYCLE", "E"}},
       kRemote},
      {"local AdsQryEmail password record",
       {"select  * from  EMAIL WHERE EMP_NO=:EMP_NO"},
       {{"EMP_NO", "E0001"}},
       kPayroll},

      {"remote AdsQueryDEL clear",
       {"DELETE FROM TPAYSLIP", "WHERE EMPCODE=:EMPCODE AND PERIOD=:PERIOD", "and CYCLE=:CYCLE"},
       {{"empcode", "E0001"}, {"PERIOD", kPeriod}, {"cycle", "E"}},
       kRemote},
      {"remote clear, employees",
       {"SELECT DISTINCT EMPLOYEE.EMP_NO FROM EMPLOYEE,TPAYSLIP",
        "where EMPLOYEE.EMP_NO=TPAYSLIP.EMPCODE AND TPAYSLIP.PERIOD=:PERIOD", kRemoteQueryClause,
        kRemoteAccessClause, kExtraClause},
       {{"period", kPeriod}},
       kRemote},
      {"remote view",
       {"SELECT EMPLOYEE.EMP_NO,EMP_NAME,TPAYSLIP.CYCLE FROM EMPLOYEE,TPAYSLIP",
        "where EMPLOYEE.EMP_NO=TPAYSLIP.EMPCODE AND TPAYSLIP.PERIOD=:PERIOD", kRemoteQueryClause,
        kRemoteAccessClause, kExtraClause, " order by emp_name"},
       {{"PERIOD", kPeriod}},
       kRemote},
      {"purge, remote log clear",
       {"DELETE FROM ERRORLOG WHERE USERID=:USERID"},
       {{"USERID", kUser}},
       kRemote},
      {"purge, local log rows AdsQuery1",
       {"SELECT * FROM ERRORLOG WHERE USERID=:USERID"},
       {{"USERID", kUser}},
       kPayroll},
      {"purge, remote employees", {"SELECT EMPLOYEE.EMP_NO FROM EMPLOYEE"}, {}, kRemote},
      {"purge, pay advice since cutoff",
       {"select * from TPAYSLIP WHERE PERIOD>=:PERIOD AND EMPCODE=:EMPCODE"},
       {{"PERIOD", "202212"}, {"EMPCODE", "E0001"}},
       kRemote},
      {"purge, pay advice before cutoff",
       {"DELETE from TPAYSLIP WHERE EMPCODE=:EMPCODE and PERIOD<:PERIOD"},
       {{"EMPCODE", "E0001"}, {"PERIOD", "202212"}},
       kRemote},
      {"purge, all pay advice of an employee",
       {"DELETE from TPAYSLIP WHERE EMPCODE=:EMPCODE"},
       {{"EMPCODE", "E0001"}},
       kRemote},
  };
}

}  // namespace

// Each statement becomes one parameterized case of SqlCorpusTest, named through CorpusTestName.
INSTANTIATE_TEST_SUITE_P(Remote, SqlCorpusTest, ::testing::ValuesIn(RemoteStatements()),
                         CorpusTestName);

}  // namespace payslip::payroll::corpus
