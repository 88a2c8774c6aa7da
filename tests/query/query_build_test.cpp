// A line build with a stored query in force selects the query's employees, exactly as
// the same build with the condition given directly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/demo_database.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace payslip::cli {
namespace {

using payslip::testing::RunCli;

class QueryBuildTest : public ::testing::Test {
 protected:
  // Each test gets a fresh demo database of 60 employees for June 2024 in its own temporary
  // directory, and the tests below expect it to hold the stored queries HIGHSAL and ENGFEM.
  QueryBuildTest() {
    demo::DemoOptions options;
    options.path = dir_.File("demo.add");
    options.employees = 60;
    options.period = demo::Period{2024, 6};
    demo::CreateDemoDatabase(options);
  }

  // Runs build-lines as ADMIN for 202406 on that database, with the extra arguments appended, and
  // returns the exit status. The tests expect 0 on success, 1 when the stored query cannot run and
  // 2 for an unknown query code.
  int Build(std::vector<std::string> more) {
    std::vector<std::string> args = {
        "build-lines", "--db", dir_.File("demo.add"), "--user", "ADMIN", "--period", "202406"};
    args.insert(args.end(), more.begin(), more.end());
    return RunCli(args).status;
  }

  // The employees the user's lines belong to, in number order.
  std::vector<std::string> Employees() {
    db::Connection connection;
    connection.connectPath = dir_.File("demo.add");
    connection.Open();
    db::Query lines(connection, "lines");
    // DISTINCT folds an employee's lines into one number and ORDER BY fixes their order, so two
    // builds compare as plain vectors.
    lines.sql.Add("SELECT DISTINCT EMP_NO FROM PAYSLIP WHERE USERID = :USERID ORDER BY EMP_NO");
    lines.ParamByName("USERID").SetText("ADMIN");
    lines.Open();
    std::vector<std::string> numbers;
    for (; !lines.Eof(); lines.Next()) numbers.push_back(lines.FieldByName("EMP_NO").AsText());
    return numbers;
  }

  payslip::testing::TempDir dir_;
};

TEST_F(QueryBuildTest, AQueryInForceSelectsWhatItsConditionSelects) {
  // For each code, the employees built under the stored query must equal those built under its
  // printed condition. They must also be a non-empty proper subset of an unfiltered build.
  for (const char* code : {"HIGHSAL", "ENGFEM"}) {
    const auto clause = RunCli({"query-clause", code, "--db", dir_.File("demo.add"), "--user",
                                "ADMIN", "--period", "202406"});
    ASSERT_EQ(clause.status, 0) << clause.err;
    ASSERT_EQ(Build({"--query-selection", code}), 0);
    const std::vector<std::string> selected = Employees();
    // The command prints the clause followed by a newline; dropping the last character passes the
    // bare condition.
    ASSERT_EQ(Build({"--query-clause", clause.out.substr(0, clause.out.size() - 1)}), 0);
    EXPECT_EQ(Employees(), selected) << code;
    ASSERT_EQ(Build({}), 0);
    const std::vector<std::string> everybody = Employees();
    EXPECT_FALSE(selected.empty()) << code;
    EXPECT_LT(selected.size(), everybody.size()) << code;
  }
}

TEST_F(QueryBuildTest, AQueryThatCannotRunStopsTheCommandBeforeItsAction) {
  ASSERT_EQ(Build({}), 0);
  const std::vector<std::string> before = Employees();
  {
    // A stored query whose relation has nothing after it.
    db::Connection connection;
    connection.connectPath = dir_.File("demo.add");
    connection.Open();
    // The rows go straight into QUERYHD and QUERY because the query new command refuses a relation
    // with nothing after it.
    db::Query insert(connection, "insert");
    insert.sql.Add("INSERT INTO QUERYHD (CODE, DESCRIPTION) VALUES ('DANGLE', 'Dangling')");
    insert.ExecSQL();
    // Clear is needed before reusing the query, since Add appends to the statement already held.
    insert.sql.Clear();
    insert.sql.Add(
        "INSERT INTO QUERY (CODE, FIELDNO, OP, VALUE, RELATION, TYPE, FIELD) "
        "VALUES ('DANGLE', 25, '=', 'F', 'AND', 'A', 'SEX')");
    insert.ExecSQL();
  }
  const auto refused = RunCli({"build-lines", "--query-selection", "DANGLE", "--db",
                               dir_.File("demo.add"), "--user", "ADMIN", "--period", "202406"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(payslip::testing::Contains(refused.err, "error: Invalid Query String Found ! "))
      << refused.err;
  EXPECT_FALSE(payslip::testing::Contains(refused.out, "built")) << refused.out;
  // The refused command must leave PAYSLIP exactly as the unfiltered build left it.
  EXPECT_EQ(Employees(), before);
  EXPECT_EQ(Build({"--query-selection", "NOSUCH"}), 2);
}

}  // namespace
}  // namespace payslip::cli
