/*
 * Checks the query clause builder against literal expected SQL. CriteriaClause turns criteria rows
 * into one condition that starts with " and (" and gives a single space when no row has content.
 * For rows it cannot render exactly, it throws QueryError with a message naming the 1-based row.
 * BuildPeriodWindowClause reads pay group periods from the database and bounds an employee date
 * field by them, and IsPeriodWindowCode tells which codes take such a window. The criteria tests
 * are table-driven, each case labelled by name in its failure message.
 */
#include "query/query_clause.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "query/query_error.h"
#include "support/payroll_database.h"

namespace payslip::query {
namespace {

// STATUS, FIELD, OP, VALUE, STATUS2, RELATION, TYPE.
Criterion Row(std::string status, std::string field, std::string op, std::string value,
              std::string status2, std::string relation, std::string type = "N") {
  Criterion row;
  row.status = std::move(status);
  // fieldNo follows the field: 1 when a field name is given and 0 when not, so a row with no field
  // and no value counts as blank. A test that needs a catalogue miss overwrites it.
  row.fieldNo = field.empty() ? 0 : 1;
  row.field = std::move(field);
  row.op = std::move(op);
  row.value = std::move(value);
  row.status2 = std::move(status2);
  row.relation = std::move(relation);
  row.type = std::move(type);
  return row;
}

struct ClauseCase {
  const char* name;
  std::vector<Criterion> rows;
  std::string clause;
};

TEST(CriteriaClause, GivesTheConditionOfEachKindOfRow) {
  // The expectations fix the rendering rules. A YEAR=, MONTH= or day value on a date becomes an
  // extract comparison, a dd/mm/yyyy date becomes an ISO literal, an empty value gives IS NULL or
  // NOT ... IS NULL, % becomes Like and single quotes are doubled. DEPARTMENT, NEW_SALARY and
  // PAYMENT_DATE take EMPSERV and other fields take EMPLOYEE. Quoting follows the field, not TYPE:
  // DEPARTMENT with the default N is quoted, NEW_SALARY is not.
  const std::vector<ClauseCase> cases = {
      {"salary and sex",
       {Row("(", "NEW_SALARY", ">", "3000", "", "AND"), Row("", "SEX", "=", "F", ")", "", "A")},
       " and (( EMPSERV.NEW_SALARY > 3000 AND EMPLOYEE.SEX = 'F' ))"},
      {"hired in a year",
       {Row("", "HIRED_DATE", ">=", "YEAR=2010", "", "", "D")},
       " and ( extract (year from   EMPLOYEE.HIRED_DATE)  >= 2010 )"},
      {"born in a month",
       {Row("", "DOB", "=", "MONTH=03", "", "", "D")},
       " and ( extract (month from   EMPLOYEE.DOB)  = 03 )"},
      {"paid on a day",
       {Row("", "PAYMENT_DATE", "=", "day 15", "", "", "D")},
       " and ( extract (day from   EMPSERV.PAYMENT_DATE)  = 15 )"},
      {"a date",
       {Row("(", "HIRED_DATE", ">=", "01/06/2024", ")", "", "D")},
       " and ((  EMPLOYEE.HIRED_DATE >= '2024-06-01' ))"},
      {"no date",
       {Row("", "TERMINATION_DATE", "=", "", "", "", "D")},
       " and (  EMPLOYEE.TERMINATION_DATE IS NULL )"},
      {"some date after a relation",
       {Row("", "SEX", "=", "M", "", "AND", "A"),
        Row("(", "TERMINATION_DATE", "<>", "", ")", "", "D")},
       " and ( EMPLOYEE.SEX = 'M' AND( NOT  EMPLOYEE.TERMINATION_DATE IS NULL ))"},
      {"some text after a relation",
       {Row("", "SEX", "=", "M", "", "OR", "A"), Row("(", "NK_NO", "<>", "", ")", "", "A")},
       " and ( EMPLOYEE.SEX = 'M' OR( NOT EMPLOYEE.NK_NO IS NULL ))"},
      {"no text", {Row("", "NK_NO", "=", "", "", "", "A")}, " and ( EMPLOYEE.NK_NO IS NULL )"},
      {"like",
       {Row("", "EMP_NAME", "%", "TAN%", "", "", "A")},
       " and ( EMPLOYEE.EMP_NAME Like 'TAN%' )"},
      {"code of the service record",
       {Row("", "DEPARTMENT", "=", "ENG", "", "")},
       " and ( EMPSERV.DEPARTMENT = 'ENG' )"},
      {"other field",
       {Row("", "PAY_GROUP", "<>", "WEEKLY", "", "")},
       " and ( EMPLOYEE.PAY_GROUP <> 'WEEKLY' )"},
      {"quote in a name",
       {Row("", "EMP_NAME", "=", "O'BRIEN JAMES", "", "", "A")},
       " and ( EMPLOYEE.EMP_NAME = 'O''BRIEN JAMES' )"},
      {"SQL text in a value",
       {Row("", "DEPARTMENT", "=", "x' OR '1'='1", "", "")},
       " and ( EMPSERV.DEPARTMENT = 'x'' OR ''1''=''1' )"},
      {"blank rows are left out",
       {Row("", "", "=", "", "", ""), Row("", "SEX", "=", "F", "", "", "A")},
       " and ( EMPLOYEE.SEX = 'F' )"},
      {"only blank rows", {Row("", "", "", "", "", "")}, " "},
      {"no rows", {}, " "},
  };
  // The whole clause string is compared, spacing included.
  for (const ClauseCase& c : cases) {
    EXPECT_EQ(CriteriaClause(c.rows), c.clause) << c.name;
  }
}

struct RefusedCase {
  const char* name;
  std::vector<Criterion> rows;
  std::string message;
};

TEST(CriteriaClause, RefusesRowsThatWouldNotSelectExactly) {
  Criterion unknownField = Row("", "", "=", "ENG", "", "");
  unknownField.fieldNo = 99;
  // These cases fix several rules. A number field needs a numeric value, even when empty, and a
  // date needs a real dd/mm/yyyy date. STATUS may hold only an opening bracket. A closing bracket
  // with no opening one before it is reported on its own line, while a bracket never closed is
  // reported without a line.
  const std::vector<RefusedCase> cases = {
      {"number with text",
       {Row("", "NEW_SALARY", ">", "0 OR 1=1", "", "")},
       "Query line 1: the value '0 OR 1=1' of NEW_SALARY is not a number"},
      {"empty number",
       {Row("", "AGE", ">", "", "", "")},
       "Query line 1: the value '' of AGE is not a number"},
      {"field number outside the catalogue",
       {Row("", "SEX", "=", "F", "", "AND"), unknownField},
       "Query line 2: field number 99 is not in the field catalogue"},
      {"value without a field",
       {Row("", "", "=", "ENG", "", "")},
       "Query line 1: the value 'ENG' has no field"},
      {"field that is SQL text",
       {Row("", "SEX = SEX OR 1", "=", "F", "", "")},
       "Query line 1: 'SEX = SEX OR 1' is not a field of the employee records"},
      {"comparison not offered",
       {Row("", "SEX", "!=", "F", "", "")},
       "Query line 1: '!=' is not a comparison"},
      {"relation not offered",
       {Row("", "SEX", "=", "F", "", "XOR")},
       "Query line 1: 'XOR' is not a relation (AND, OR or blank)"},
      {"text before the condition",
       {Row("1=1", "SEX", "=", "F", "", "")},
       "Query line 1: '1=1' is not an opening bracket"},
      {"bracket closed too early",
       {Row("", "SEX", "=", "F", ")", "OR"), Row("(", "SEX", "=", "M", "", "")},
       "Query line 1: a closing bracket has no opening bracket before it"},
      {"bracket left open",
       {Row("(", "SEX", "=", "F", "", "")},
       "The query's brackets do not pair up: an opening bracket is not closed"},
      {"date that is not a date",
       {Row("", "HIRED_DATE", ">", "31/02/2024", "", "", "D")},
       "Query line 1: '31/02/2024' is not a valid date"},
      {"date in another format",
       {Row("", "HIRED_DATE", ">", "2024-02-01", "", "", "D")},
       "Query line 1: '2024-02-01' is not a valid date"},
      {"year that is not a number",
       {Row("", "HIRED_DATE", ">", "YEAR=20 O", "", "", "D")},
       "Query line 1: the value 'YEAR=20 O' of HIRED_DATE needs a year number after YEAR"},
  };
  // CriteriaClause must throw QueryError with the exact message; a normal return is recorded as a
  // failure, and any other exception fails the test.
  for (const RefusedCase& c : cases) {
    try {
      CriteriaClause(c.rows);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const QueryError& error) {
      EXPECT_EQ(error.what(), c.message) << c.name;
    }
  }
}

class PeriodWindowTest : public ::testing::Test {
 protected:
  // Gives the pay group a 2024 header and one period, 202406, running from start to end.
  void AddGroup(const std::string& group, const std::string& start, const std::string& end) {
    database_.Insert("PGRP_HDR", {{"PAY_GROUP", group}, {"YEAR", "2024"}});
    database_.Insert(
        "PGRP_TRX",
        {{"PAY_GROUP", group}, {"PERIOD", "202406"}, {"START_DATE", start}, {"END_DATE", end}});
  }
  payslip::testing::PayrollDatabase database_;
};

// The window runs from the earliest start, 2024-05-27 from WEEKLY, to the latest end, 2024-06-30
// from MONTHLY; LEAVE and CLAIM are skipped, or the bounds would widen to 2024-01-01 and
// 2024-12-31. ACTIVE keeps employees terminated on or after the start, or hired by the end and not
// terminated. TERM, HIRE and CONF bound their own date field on both sides.
TEST_F(PeriodWindowTest, SpansThePayGroupPeriodsOfThePeriodWithoutLeaveAndClaim) {
  AddGroup("MONTHLY", "2024-06-01", "2024-06-30");
  AddGroup("WEEKLY", "2024-05-27", "2024-06-23");
  AddGroup("LEAVE", "2024-01-01", "2024-12-31");
  AddGroup("CLAIM", "2024-05-01", "2024-07-31");
  db::Connection& connection = database_.Connection();
  EXPECT_EQ(BuildPeriodWindowClause(connection, "ACTIVE", "202406"),
            " and ( (EMPLOYEE.TERMINATION_DATE >= '2024-05-27') OR (EMPLOYEE.HIRED_DATE <= "
            "'2024-06-30' and EMPLOYEE.TERMINATION_DATE is null ))");
  EXPECT_EQ(BuildPeriodWindowClause(connection, "TERM", "202406"),
            " and ( (EMPLOYEE.TERMINATION_DATE >= '2024-05-27') and "
            "(EMPLOYEE.TERMINATION_DATE <= '2024-06-30' ))");
  EXPECT_EQ(BuildPeriodWindowClause(connection, "HIRE", "202406"),
            " and ( (EMPLOYEE.HIRED_DATE >= '2024-05-27') and (EMPLOYEE.HIRED_DATE <= "
            "'2024-06-30' ))");
  EXPECT_EQ(BuildPeriodWindowClause(connection, "CONF", "202406"),
            " and ( (EMPLOYEE.CONFIRM_DUE_DATE >= '2024-05-27') and "
            "(EMPLOYEE.CONFIRM_DUE_DATE <= '2024-06-30' ))");
}

// Only 202406 has a period, so 202407 finds none and both bounds fall to '1899-12-30'.
TEST_F(PeriodWindowTest, APeriodWithoutPayGroupPeriodsComparesWithTheZeroDate) {
  AddGroup("MONTHLY", "2024-06-01", "2024-06-30");
  EXPECT_EQ(BuildPeriodWindowClause(database_.Connection(), "HIRE", "202407"),
            " and ( (EMPLOYEE.HIRED_DATE >= '1899-12-30') and (EMPLOYEE.HIRED_DATE <= "
            "'1899-12-30' ))");
}

TEST(PeriodWindowCode, IsOneOfTheFourReservedWindows) {
  // The check is case-sensitive. ALL, though the query command refuses it as a new code, is not a
  // window code.
  for (const char* code : {"ACTIVE", "TERM", "HIRE", "CONF"}) EXPECT_TRUE(IsPeriodWindowCode(code));
  for (const char* code : {"ALL", "active", "HIGHSAL", ""}) EXPECT_FALSE(IsPeriodWindowCode(code));
}

}  // namespace
}  // namespace payslip::query
