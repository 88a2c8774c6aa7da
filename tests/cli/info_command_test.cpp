/*
 * Tests the info command by running the command-line program and checking the fields it prints.
 * The tests cover how host options map onto those fields, the messages a privileged user sees, a
 * missing database, bad options and the help text. InfoCommandTest gives each test its own
 * PayrollDatabase, and its Info helper adds the common database, user and period arguments.
 */
#include <gtest/gtest.h>

#include <algorithm>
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

class InfoCommandTest : public ::testing::Test {
 protected:
  // The fixed arguments point at this test's own database; `more` is appended after them.
  Outcome Info(std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"info",  "--db",     database_.Path(), "--user",
                                     "ADMIN", "--period", "202406"};
    args.insert(args.end(), more.begin(), more.end());
    return RunCli(args);
  }

  payslip::testing::PayrollDatabase database_;
};

TEST_F(InfoCommandTest, ShowsTheCallContextAsTheMainWindowHoldsIt) {
  // These PAYPARA1 and CUSTOM rows supply the caption, payroll year, company name and client
  // profile values checked below.
  database_.Insert("PAYPARA1", {{"YEAR", "2024"}, {"COMPANY", "Merlion Precision Pte Ltd"}});
  database_.Insert("CUSTOM", {{"PROGRAM", "CUSTOMID1"}, {"PARAMETER", "EPAYSLIP"}});
  database_.Insert("CUSTOM", {{"PROGRAM", "BATCH_PAYSLIP"}, {"PARAMETER", "YES"}});
  const Outcome outcome = Info({"--company-code", "ACME", "--company-id", "ACME01"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  // A normal user's run writes nothing to stderr.
  EXPECT_EQ(outcome.err, "");
  // Each expected line is a two-space indent, a label padded to 21 characters, and then the value.
  for (const char* line : {
           "  Caption              [Version : 9.7.6.1] Merlion Precision Pte Ltd\n",
           "  Status               Userid : ADMIN | Period : 202406 | Query : ALL\n",
           "  Generate Payslip     shown\n",
           "  EditCycle            E\n",
           "  PayrollYear          2024\n",
           "  QueryClause          \"\"\n",
           "  CompanyName          Merlion Precision Pte Ltd\n",
           "  CompanyCode          ACME\n",
           "  ClientProfile1       EPAYSLIP\n",
           "  Kind                 free tables\n",
       }) {
    EXPECT_TRUE(Contains(outcome.out, line)) << line << outcome.out;
  }
}

TEST_F(InfoCommandTest, HostOptionsBecomeTheEntryPointsArguments) {
  // The checks expect these mappings: --mid-month shows as cycle M, --company-id CASUAL_COID
  // appears as PayrollKind CASUAL plus CompanyId COID, and an empty --query-code shows as ALL.
  const Outcome outcome =
      Info({"--mid-month", "--hide-ot", "--company-id", "CASUAL_COID", "--company-code", "ACME",
            "--query-code", "", "--query-clause", " and (EMPLOYEE.SEX = 'F')", "--company-name",
            "Host Company", "--host-client-code", "HOLMGARTH"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  for (const char* line : {
           "  CycleCode            M\n",
           "  HideOvertime         yes\n",
           "  PayrollKind          CASUAL\n",
           "  CompanyId            COID\n",
           "  QueryCode            ALL\n",
           "  QueryClause          \" and (EMPLOYEE.SEX = 'F')\"\n",
           "  CompanyName          Host Company\n",
           "  HostClientCode       HOLMGARTH\n",
       }) {
    EXPECT_TRUE(Contains(outcome.out, line)) << line << outcome.out;
  }
}

TEST_F(InfoCommandTest, PrivilegedUserSeesItsMessages) {
  // For this user id, info writes PATH and DLL QUERY messages to stderr; the second message ends
  // with the blank query clause passed in.
  const Outcome outcome = RunCli({"info", "--db", database_.Path(), "--user", "WOLFRAMZ",
                                  "--period", "202406", "--query-clause", " "});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "message: PATH \nmessage: DLL QUERY :  \n");
}

TEST(InfoCommand, AWrongDatabaseGivesTheModulesMessage) {
  payslip::testing::TempDir dir;
  const Outcome outcome =
      RunCli({"info", "--db", dir.File("missing.add"), "--user", "ADMIN", "--period", "202406"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "");
  // rfind at position 0 checks for a prefix. The message must start with "message: DBPATH : " and
  // be the only stderr line.
  EXPECT_EQ(outcome.err.rfind("message: DBPATH : ", 0), 0u) << outcome.err;
  EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1);
}

// One bad command line: `name` labels failures, and `named` is the text the usage error must
// contain.
struct UsageCase {
  const char* name;
  std::vector<std::string> args;
  const char* named;
};

TEST(InfoCommand, BadOptionsAreUsageErrorsNamingTheOption) {
  const UsageCase cases[] = {
      {"no database", {"info", "--user", "ADMIN", "--period", "202406"}, "--db"},
      {"no user", {"info", "--db", "x.add", "--period", "202406"}, "--user"},
      {"no period", {"info", "--db", "x.add", "--user", "ADMIN"}, "--period"},
      {"period not YYYYMM",
       {"info", "--db", "x.add", "--user", "A", "--period", "2024-6"},
       "--period"},
      {"month 13", {"info", "--db", "x.add", "--user", "A", "--period", "202413"}, "--period"},
      {"unknown option",
       {"info", "--db", "x.add", "--user", "A", "--period", "202406", "--cycle"},
       "--cycle"},
      {"option without its value",
       {"info", "--db", "x.add", "--user", "A", "--period"},
       "--period"},
      {"--yes with --no",
       {"info", "--db", "x.add", "--user", "A", "--period", "202406", "--yes", "--no"},
       "--yes"},
      {"--set is not an option of info",
       {"info", "--db", "x.add", "--user", "A", "--period", "202406", "--set", "A=1"},
       "--set"},
  };
  // Every case must exit with status 2, name the offending option and show info's own usage line.
  for (const UsageCase& c : cases) {
    const Outcome outcome = RunCli(c.args);
    EXPECT_EQ(outcome.status, 2) << c.name;
    EXPECT_TRUE(Contains(outcome.err, c.named)) << c.name << ": " << outcome.err;
    EXPECT_TRUE(Contains(outcome.err, "usage: payslip info")) << c.name;
  }
}

TEST(InfoCommand, HasItsOwnHelpAndIsListed) {
  const Outcome help = RunCli({"info", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(Contains(help.out, "usage: payslip info --db PATH"));
  EXPECT_TRUE(Contains(help.out, "--company-id ID"));
  EXPECT_TRUE(Contains(help.out, "postgresql://HOST/DBNAME"));
  // The top-level help lists info together with its options and the accepted database forms.
  const Outcome all = RunCli({"--help"});
  EXPECT_EQ(all.status, 0);
  EXPECT_TRUE(Contains(all.out, "payslip info --db PATH"));
  EXPECT_TRUE(Contains(all.out, "--mid-month"));
  EXPECT_TRUE(Contains(all.out, "postgresql://[USER@]HOST[:PORT]/DBNAME"));
}

}  // namespace
}  // namespace payslip::cli
