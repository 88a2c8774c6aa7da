// Query Selection of the main window: the stored query's condition becomes the
// query in force, and selects exactly the employees it describes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/form_main.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/call_scope.h"
#include "platform/ui/scripted_ui.h"
#include "query/base_employee_select.h"
#include "support/payroll_database.h"

namespace payslip::query {
namespace {

using Kind = ui::ScriptedUi::Kind;

// One staff member's values; department and salary go to EMPSERV, the rest to EMPLOYEE.
struct Employee {
  const char* empNo;
  const char* name;
  const char* sex;
  const char* hired;
  const char* department;
  const char* salary;
};

// The five employees are chosen so each stored query below splits them. ENG holds E01, E03 and
// E04; only E01 was hired before 2010; E03, E04 and E05 are female.
constexpr Employee kStaff[] = {
    {"E01", "TAN AH KOW", "M", "2009-03-01", "ENG", "6500"},
    {"E02", "O'BRIEN JAMES", "M", "2010-07-15", "FIN", "4200"},
    {"E03", "LIM MEI LING", "F", "2010-01-04", "ENG", "3100"},
    {"E04", "SITI AMINAH", "F", "2015-11-30", "ENG", "2800"},
    {"E05", "TAN SOO HOON", "F", "2021-05-10", "HR", "5200"},
};

// One criteria row: STATUS, FIELD, OP, VALUE, STATUS2, RELATION, TYPE.
struct Row {
  const char *status, *field, *op, *value, *status2, *relation, *type;
};

struct SelectionCase {
  const char* name;
  std::vector<Row> rows;
  std::string clause;
  std::vector<std::string> selected;
};

class QuerySelectionTest : public ::testing::Test {
 protected:
  QuerySelectionTest() {
    for (const Employee& e : kStaff) {
      database_.Insert(
          "EMPLOYEE",
          {{"EMP_NO", e.empNo}, {"EMP_NAME", e.name}, {"SEX", e.sex}, {"HIRED_DATE", e.hired}});
      database_.Insert("EMPSERV", {{"EMP_NO", e.empNo},
                                   {"USERID", "ADMIN"},
                                   {"DEPARTMENT", e.department},
                                   {"NEW_SALARY", e.salary}});
    }
  }

  // Stores a header described as "Query " plus the code, which Select must read back as queryName.
  // It then stores one QUERY row per Row, with FIELDNO counting 1, 2, 3 in order.
  void Store(const std::string& code, const std::vector<Row>& rows) {
    database_.Insert("QUERYHD", {{"CODE", code}, {"DESCRIPTION", "Query " + code}});
    int fieldNo = 0;
    for (const Row& row : rows) {
      database_.Insert("QUERY", {{"CODE", code},
                                 {"STATUS", row.status},
                                 {"FIELDNO", std::to_string(++fieldNo)},
                                 {"OP", row.op},
                                 {"VALUE", row.value},
                                 {"STATUS2", row.status2},
                                 {"RELATION", row.relation},
                                 {"TYPE", row.type},
                                 {"FIELD", row.field}});
    }
  }

  // Picks `code` in the Query Selection lookup of a main window for ADMIN, June 2024.
  host::CallContext Select(const std::string& code) {
    ui::CallScope scope;
    ui::ScopedUi scoped(ui_);
    host::TFormMain main(database_.Connection());
    // The window starts with ALL and a blank clause in force, so a refused query shows up as those
    // values left unchanged.
    main.context.userId = "ADMIN";
    main.context.period = "202406";
    main.context.queryCode = "ALL";
    main.context.queryClause = " ";
    // The lookup driver is registered before the click, so when Query opens the lookup dialog, the
    // driver types the code and presses OK.
    ui_.drivers.Set("TwwLookupDialog", [&](ui::Form& form) {
      form.SetControl("SearchEdit", code);
      form.ClickControl("OKBtn");
    });
    ui::RunEvent([&] { main.ClickControl("Query"); });
    return main.context;
  }

  // The employees of ADMIN the base employee select gives under `clause`.
  std::vector<std::string> Selected(const std::string& clause) {
    db::Query employees(database_.Connection(), "Query1");
    AddBaseEmployeeSelect(employees, "ADMIN");
    // The clause is appended after the base select, so it has to start with " and" or be blank.
    employees.sql.Add(clause);
    employees.sql.Add(" order by employee.emp_no");
    employees.Open();
    std::vector<std::string> numbers;
    for (; !employees.Eof(); employees.Next()) {
      numbers.push_back(employees.FieldByName("EMP_NO").AsText());
    }
    return numbers;
  }

  payslip::testing::PayrollDatabase database_;
  ui::ScriptedUi ui_;
};

TEST_F(QuerySelectionTest, StoredQueriesSelectExactlyTheirEmployees) {
  // Traced through the data: HIGHF keeps women earning over 3000, E03 at 3100 and E05 at 5200, and
  // drops E04 at 2800. ENGNOTF keeps ENG staff who are not female or were hired before 2010, which
  // leaves only E01, as E03 was hired on 2010-01-04. INJECT matches no department, because the
  // doubled quotes keep the value literal.
  const std::vector<SelectionCase> cases = {
      {"HIGHF",
       {{"(", "NEW_SALARY", ">", "3000", "", "AND", "N"}, {"", "SEX", "=", "F", ")", "", "A"}},
       " and (( EMPSERV.NEW_SALARY > 3000 AND EMPLOYEE.SEX = 'F' ))",
       {"E03", "E05"}},
      {"HIRED10",
       {{"", "HIRED_DATE", ">=", "YEAR=2010", "", "", "D"}},
       " and ( extract (year from   EMPLOYEE.HIRED_DATE)  >= 2010 )",
       {"E02", "E03", "E04", "E05"}},
      {"ENGNOTF",
       {{"", "DEPARTMENT", "=", "ENG", "", "AND", "N"},
        {"(", "SEX", "<>", "F", "", "OR", "A"},
        {"", "HIRED_DATE", "<", "01/01/2010", ")", "", "D"}},
       " and ( EMPSERV.DEPARTMENT = 'ENG' AND( EMPLOYEE.SEX <> 'F' OR  EMPLOYEE.HIRED_DATE < "
       "'2010-01-01' ))",
       {"E01"}},
      {"TANS",
       {{"", "EMP_NAME", "%", "TAN%", "", "", "A"}},
       " and ( EMPLOYEE.EMP_NAME Like 'TAN%' )",
       {"E01", "E05"}},
      {"OBRIEN",
       {{"", "EMP_NAME", "=", "O'BRIEN JAMES", "", "", "A"}},
       " and ( EMPLOYEE.EMP_NAME = 'O''BRIEN JAMES' )",
       {"E02"}},
      {"INJECT",
       {{"", "DEPARTMENT", "=", "x' OR '1'='1", "", "", "N"}},
       " and ( EMPSERV.DEPARTMENT = 'x'' OR ''1''=''1' )",
       {}},
  };
  // Each case stores its query and picks it in the main window. It then checks the code, name and
  // clause in force, and the employees that clause selects.
  for (const SelectionCase& c : cases) {
    Store(c.name, c.rows);
    const host::CallContext context = Select(c.name);
    EXPECT_EQ(context.queryCode, c.name);
    EXPECT_EQ(context.queryName, std::string("Query ") + c.name);
    EXPECT_EQ(context.queryClause, c.clause) << c.name;
    EXPECT_EQ(Selected(context.queryClause), c.selected) << c.name;
  }
  // No case may raise an error dialog.
  EXPECT_TRUE(ui_.Texts(Kind::kError).empty());
}

// E06 in FIN has a termination date and E02 in FIN has none, so the NOT must apply to the
// bracketed date row alone to select only E06.
TEST_F(QuerySelectionTest, NotOnADateNegatesOnlyItsOwnRow) {
  database_.Insert("EMPLOYEE", {{"EMP_NO", "E06"},
                                {"EMP_NAME", "LEFT ALREADY"},
                                {"SEX", "M"},
                                {"HIRED_DATE", "2012-01-01"},
                                {"TERMINATION_DATE", "2023-12-31"}});
  database_.Insert("EMPSERV", {{"EMP_NO", "E06"}, {"USERID", "ADMIN"}, {"DEPARTMENT", "FIN"}});
  Store("LEFTFIN", {{"", "DEPARTMENT", "=", "FIN", "", "AND", "N"},
                    {"(", "TERMINATION_DATE", "<>", "", ")", "", "D"}});
  const host::CallContext context = Select("LEFTFIN");
  EXPECT_EQ(context.queryClause,
            " and ( EMPSERV.DEPARTMENT = 'FIN' AND( NOT  EMPLOYEE.TERMINATION_DATE IS NULL ))");
  EXPECT_EQ(Selected(context.queryClause), std::vector<std::string>{"E06"});
}

TEST_F(QuerySelectionTest, AQueryThatFailsItsRunLeavesTheQueryInForce) {
  // A relation with nothing after it: the condition does not run.
  Store("DANGLE", {{"", "SEX", "=", "F", "", "AND", "A"}});
  const host::CallContext context = Select("DANGLE");
  EXPECT_EQ(context.queryCode, "ALL");
  EXPECT_EQ(context.queryClause, " ");
  const std::vector<std::string> errors = ui_.Texts(Kind::kError);
  ASSERT_EQ(errors.size(), 1u);
  // rfind at position 0 is a starts-with test. The one error carries the failing SQL after the
  // message, beginning with the base select.
  EXPECT_EQ(errors[0].rfind("Invalid Query String Found ! select EMPLOYEE.PAY_GROUP", 0), 0u);
}

TEST_F(QuerySelectionTest, AFieldNumberOutsideTheCatalogueIsRefusedNotDropped) {
  database_.Insert("QUERYHD", {{"CODE", "LOST"}, {"DESCRIPTION", "Row without field"}});
  // The row has FIELDNO 77 and no field name. It must be refused with one error and leave the
  // context as it was, not be skipped as a blank row.
  database_.Insert("QUERY", {{"CODE", "LOST"}, {"FIELDNO", "77"}, {"OP", "="}, {"VALUE", "ENG"}});
  const host::CallContext context = Select("LOST");
  EXPECT_EQ(context.queryClause, " ");
  EXPECT_EQ(context.queryCode, "ALL");
  EXPECT_EQ(
      ui_.Texts(Kind::kError),
      std::vector<std::string>{"Query line 1: field number 77 is not in the field catalogue"});
}

TEST_F(QuerySelectionTest, AReservedCodeTakesThePeriodWindowNotItsRows) {
  database_.Insert("PGRP_HDR", {{"PAY_GROUP", "MONTHLY"}, {"YEAR", "2024"}});
  database_.Insert("PGRP_TRX", {{"PAY_GROUP", "MONTHLY"},
                                {"PERIOD", "202406"},
                                {"START_DATE", "2024-06-01"},
                                {"END_DATE", "2024-06-30"}});
  // ACTIVE's stored SEX = F row is ignored: the clause comes from MONTHLY's period of 2024-06-01
  // to 2024-06-30. All five employees are selected, males E01 and E02 included, since none has a
  // termination date and all were hired before 2024-06-30.
  Store("ACTIVE", {{"", "SEX", "=", "F", "", "", "A"}});
  const host::CallContext context = Select("ACTIVE");
  EXPECT_EQ(context.queryClause,
            " and ( (EMPLOYEE.TERMINATION_DATE >= '2024-06-01') OR (EMPLOYEE.HIRED_DATE <= "
            "'2024-06-30' and EMPLOYEE.TERMINATION_DATE is null ))");
  EXPECT_EQ(Selected(context.queryClause),
            (std::vector<std::string>{"E01", "E02", "E03", "E04", "E05"}));
}

}  // namespace
}  // namespace payslip::query
