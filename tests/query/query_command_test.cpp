// The command line's query commands, run as a separate process on a real database.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/payroll_database.h"
#include "support/temp_dir.h"

namespace payslip::cli {
namespace {

using Outcome = payslip::testing::CliOutcome;
using payslip::testing::Contains;
using payslip::testing::RunCli;

// Each test gets a payroll database with three employees, E01 and E03 in ENG and E02 in FIN. Its
// field catalogue holds five fields, so in --line arguments 2 is EMP_NAME, 5 HIRED_DATE, 12
// DEPARTMENT, 25 SEX and 41 NEW_SALARY.
class QueryCommandTest : public ::testing::Test {
 protected:
  QueryCommandTest() {
    const char* const catalogue[][4] = {{"2", "Employee Name", "EMP_NAME", "A"},
                                        {"5", "Hired Date", "HIRED_DATE", "D"},
                                        {"12", "Department", "DEPARTMENT", "A"},
                                        {"25", "Sex", "SEX", "A"},
                                        {"41", "Current Salary", "NEW_SALARY", "N"}};
    // Every catalogue row names EMPLOYEE, yet the clause qualifies DEPARTMENT with EMPSERV, as the
    // expected clauses below show.
    for (const auto& field : catalogue) {
      database_.Insert("RTABLE", {{"NO2", field[0]},
                                  {"HEADING", field[1]},
                                  {"FIELD", field[2]},
                                  {"TYPE1", field[3]},
                                  {"DATABASE1", "EMPLOYEE"}});
    }
    AddEmployee("E01", "TAN AH KOW", "M", "ENG", "2019-03-01");
    AddEmployee("E02", "O'BRIEN JAMES", "M", "FIN", "2020-07-15");
    AddEmployee("E03", "LIM MEI LING", "F", "ENG", "2024-03-04");
  }

  void AddEmployee(const std::string& empNo, const std::string& name, const std::string& sex,
                   const std::string& department, const std::string& hired) {
    // Each employee gets an EMPLOYEE row in pay group MONTHLY and an EMPSERV row owned by ADMIN,
    // the user every run uses.
    database_.Insert("EMPLOYEE", {{"EMP_NO", empNo},
                                  {"EMP_NAME", name},
                                  {"SEX", sex},
                                  {"PAY_GROUP", "MONTHLY"},
                                  {"HIRED_DATE", hired}});
    database_.Insert("EMPSERV",
                     {{"EMP_NO", empNo}, {"USERID", "ADMIN"}, {"DEPARTMENT", department}});
  }

  Outcome Run(std::vector<std::string> args) {
    // Appends the connection arguments to every command; the empty word marks where the database
    // path goes, since that path comes from the fixture's database.
    for (const char* word : {"--db", "", "--user", "ADMIN", "--period", "202406"}) {
      args.push_back(*word == '\0' ? database_.Path() : word);
    }
    return RunCli(args);
  }

  payslip::testing::PayrollDatabase database_;
  payslip::testing::TempDir out_;
};

// A --line holds six |-separated fields: STATUS, field number, OP, VALUE, STATUS2 and RELATION.
// show prints the code and description, then each line tab-separated, with the catalogue heading
// after the field number.
TEST_F(QueryCommandTest, NewQueryHoldingAQuoteSelectsThatEmployee) {
  Outcome created = Run(
      {"query", "new", "IRISH", "--description", "Irish names", "--line", "|2|=|O'BRIEN JAMES||"});
  ASSERT_EQ(created.status, 0) << created.err;
  EXPECT_EQ(created.out, "query IRISH saved\n");
  const Outcome shown = Run({"query", "show", "IRISH"});
  EXPECT_EQ(shown.out, "IRISH\tIrish names\n\t2\tEmployee Name\t=\tO'BRIEN JAMES\t\t\n");
  const Outcome clause = Run({"query-clause", "IRISH"});
  EXPECT_EQ(clause.status, 0) << clause.err;
  EXPECT_EQ(clause.out, " and ( EMPLOYEE.EMP_NAME = 'O''BRIEN JAMES' )\n");
  const Outcome info = Run({"info", "--query-selection", "IRISH"});
  EXPECT_TRUE(Contains(info.out, "Userid : ADMIN | Period : 202406 | Query : IRISH")) << info.out;
}

// A text value stays whole inside one literal with its quotes doubled, while a number field
// refuses text outright with exit status 1.
TEST_F(QueryCommandTest, SqlTextInAValueNeverWidensTheSelection) {
  ASSERT_EQ(Run({"query", "new", "TRICK", "--line", "|12|=|x' OR '1'='1||"}).status, 0);
  const Outcome clause = Run({"query-clause", "TRICK"});
  EXPECT_EQ(clause.out, " and ( EMPSERV.DEPARTMENT = 'x'' OR ''1''=''1' )\n");
  const Outcome number = Run({"query", "new", "TRICK2", "--line", "|41|>|0 OR 1=1||"});
  EXPECT_EQ(number.status, 1);
  EXPECT_TRUE(Contains(number.err,
                       "error: Query line 1: the value '0 OR 1=1' of NEW_SALARY is not a number"))
      << number.err;
}

// status is the expected exit code. The cases expect 1 for refusals with an "error:" message from
// the query rules and 2 for arguments the command itself rejects, such as an unknown code or a box
// too long.
struct RefusedCase {
  std::vector<std::string> args;
  int status;
  const char* message;
};

// MEN is inserted directly so the duplicate and missing-line cases have a query to hit. Every case
// must fail, and the final counts prove none of them wrote a header or a row.
TEST_F(QueryCommandTest, RefusalsEndWithTheirStatusAndWriteNothing) {
  database_.Insert("QUERYHD", {{"CODE", "MEN"}, {"DESCRIPTION", "Men"}});
  database_.Insert("QUERY", {{"CODE", "MEN"},
                             {"FIELDNO", "25"},
                             {"OP", "="},
                             {"VALUE", "M"},
                             {"TYPE", "A"},
                             {"FIELD", "SEX"}});
  // The code box takes at most 8 characters and the description at most 30. save and show accept
  // only codes the list offers, and the list hides the reserved ones.
  const std::vector<RefusedCase> cases = {
      {{"query", "new", "ACTIVE", "--line", "|25|=|F||"}, 1, "error: Reserved Code!"},
      {{"query", "new", "MEN"}, 1, "error: Duplicated Query Code!"},
      {{"query", "new", ""}, 1, "error: Empty Query Name not allowed !"},
      {{"query", "new", "NEW1", "--line", "|25|=|F||AND", "--line", "|5|>|31/02/2024||"},
       1,
       "error: Query line 2: '31/02/2024' is not a valid date"},
      {{"query", "new", "NEW2", "--line", "|77|=|F||"},
       1,
       "error: Query line 1: field number 77 is not in the field catalogue"},
      {{"query", "new", "NEW3", "--line", "|25|=|F||AND"},
       1,
       "error: Invalid Query String Found ! "},
      {{"query", "new", "NEW4", "--line", "|25|==|F||"}, 2, "OP '==' is not offered"},
      {{"query", "new", "ENGINEERS"}, 2, "the code box takes at most 8 characters"},
      {{"query", "new", "NEW7", "--description", std::string(31, 'x')},
       2,
       "the description box takes at most 30 characters"},
      {{"query", "new", "NEW5", "--line", "|25|=|F||XOR"}, 2, "REL 'XOR' is not offered"},
      {{"query", "new", "NEW6", "--line", "|25|=|F"}, 2, "needs six fields"},
      {{"query", "show", "NOSUCH"}, 2, "does not list the query code 'NOSUCH'"},
      {{"query", "save", "ACTIVE"}, 2, "does not list the query code 'ACTIVE'"},
      {{"query", "save-as", "MEN", "ALL"}, 1, "error: Reserved Code!"},
      {{"query", "save-as", "MEN", "MEN"}, 1, "error: Duplicated Query Code!"},
      {{"query", "delete", "MEN", "--line", "3"}, 2, "query MEN has no line 3"},
      {{"query-clause", "NOSUCH"}, 2, "does not list the query code 'NOSUCH'"},
      {{"info", "--query-selection", "NOSUCH"}, 2, "does not list the query code 'NOSUCH'"},
  };
  for (const RefusedCase& c : cases) {
    const Outcome outcome = Run(c.args);
    EXPECT_EQ(outcome.status, c.status) << c.args[1] << " " << c.args[2] << "\n" << outcome.err;
    EXPECT_TRUE(Contains(outcome.err, c.message)) << c.message << "\n" << outcome.err;
  }
  EXPECT_EQ(database_.Count("QUERYHD"), 1);
  EXPECT_EQ(database_.Count("QUERY"), 1);
}

// save replaces ENG's one row with two. delete with --line asks before removing that line, and
// --no keeps it. save-as copies the query under a new code.
TEST_F(QueryCommandTest, SaveReplacesTheRowsAndDeleteAsksPerLine) {
  ASSERT_EQ(Run({"query", "new", "ENG", "--line", "|12|=|ENG||"}).status, 0);
  const Outcome saved = Run({"query", "save", "ENG", "--description", "Engineering women", "--line",
                             "(|12|=|ENG||AND", "--line", "|25|=|F|)|"});
  ASSERT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(Run({"query-clause", "ENG"}).out,
            " and (( EMPSERV.DEPARTMENT = 'ENG' AND EMPLOYEE.SEX = 'F' ))\n");
  const Outcome kept = Run({"query", "delete", "ENG", "--line", "2", "--no"});
  EXPECT_TRUE(Contains(kept.err, "confirm: Are you sure to delete this Line ? -> No"));
  EXPECT_EQ(database_.Count("QUERY", "CODE", "ENG"), 2);
  ASSERT_EQ(Run({"query", "delete", "ENG", "--line", "2", "--yes"}).status, 0);
  EXPECT_EQ(database_.Count("QUERY", "CODE", "ENG"), 1);
  EXPECT_EQ(Run({"query", "save-as", "ENG", "ENGINEERS"}).status, 0);
  // save-as stores ENGINEERS as ENGINEER, cut to the 8-character code box, whereas new refuses a
  // code that long with status 2.
  EXPECT_EQ(Run({"query", "list"}).out, "ENG\tEngineering women\nENGINEER\tEngineering women\n");
  // Deleting without --line removes the header and, as the count below shows, all of the code's
  // rows.
  ASSERT_EQ(Run({"query", "delete", "ENG"}).status, 0);
  EXPECT_EQ(Run({"query", "list"}).out, "ENGINEER\tEngineering women\n");
  EXPECT_EQ(database_.Count("QUERY", "CODE", "ENG"), 0);
  // The copy was made after the second line went: its bracket stays open.
  const Outcome tested = Run({"query", "test", "ENGINEER"});
  EXPECT_EQ(tested.status, 1);
  EXPECT_EQ(tested.out, "");
  EXPECT_TRUE(Contains(tested.err, "error: The query's brackets do not pair up")) << tested.err;
}

// Reserved codes stored in QUERYHD are left out of the list, so only NEWHIRE appears.
TEST_F(QueryCommandTest, ListHidesTheReservedCodes) {
  database_.Insert("QUERYHD", {{"CODE", "ACTIVE"}, {"DESCRIPTION", "Active staff"}});
  database_.Insert("QUERYHD", {{"CODE", "ALL"}, {"DESCRIPTION", "Everybody"}});
  database_.Insert("QUERYHD", {{"CODE", "NEWHIRE"}, {"DESCRIPTION", "Hired this year"}});
  EXPECT_EQ(Run({"query", "list"}).out, "NEWHIRE\tHired this year\n");
}

// Reads a whole file into a string; the tests use it for the text dump the preview writes.
std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(QueryCommandTest, ListingShowsOnlyTheEmployeesTheUserMaySee) {
  // No December period for MONTHLY: the year's hires are still listed.
  database_.Insert("PGRP_TRX", {{"PAY_GROUP", "MONTHLY"},
                                {"PERIOD", "202401"},
                                {"START_DATE", "2024-01-01"},
                                {"END_DATE", "2024-01-31"}});
  ASSERT_EQ(
      Run({"query", "new", "ENG", "--description", "Engineers", "--line", "|12|=|ENG||"}).status,
      0);
  // The preview writes the PDF and a text dump of the placed report components, and the checks
  // read only the dump.
  const std::string pdf = out_.File("listing.pdf");
  const std::string dump = out_.File("listing.txt");
  const Outcome all = Run({"query", "preview", "ENG", "--out", pdf, "--text-dump", dump});
  ASSERT_EQ(all.status, 0) << all.err;
  std::string text = Read(dump);
  // The title comes from the query's description. The detail lines hold E01 and E03, the two ENG
  // employees, and the count component shows 2.
  EXPECT_TRUE(Contains(text, "\tQuery Listing : Engineers\n")) << text;
  EXPECT_TRUE(Contains(text, "\tE01\n")) << text;
  EXPECT_TRUE(Contains(text, "\tE03\n")) << text;
  EXPECT_TRUE(Contains(text, "ppDBCalcCount\t")) << text;
  EXPECT_TRUE(Contains(text, "\t2\n")) << text;
  // --access-clause adds a further condition to the selection, so E03 drops out while E01 stays.
  const Outcome seen = Run({"query", "preview", "ENG", "--out", pdf, "--text-dump", dump,
                            "--access-clause", "and EMPLOYEE.EMP_NO <> 'E03'"});
  ASSERT_EQ(seen.status, 0) << seen.err;
  text = Read(dump);
  EXPECT_TRUE(Contains(text, "\tE01\n")) << text;
  EXPECT_FALSE(Contains(text, "\tE03\n")) << text;
}

}  // namespace
}  // namespace payslip::cli
