// build-lines and lines: the payslip dialog's line build driven from the command line.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "demo/demo_database.h"
#include "platform/db/connection.h"
#include "platform/db/user_lock.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace payslip::cli {
namespace {

using payslip::testing::Contains;
using payslip::testing::RunCli;

// One demo database of 30 employees for 2024-06 is created once in SetUpTestSuite and deleted in
// TearDownTestSuite. Every test in the suite shares it, so a test that needs existing lines builds
// them itself.
class BuildLinesCommandTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new payslip::testing::TempDir();
    demo::DemoOptions options;
    options.path = dir_->File("demo.add");
    options.employees = 30;
    options.period = demo::Period{2024, 6};
    demo::CreateDemoDatabase(options);
  }
  static void TearDownTestSuite() { delete dir_; }

  // Common arguments for user ADMIN and period 202406, with `more` appended after them. For
  // example, Args("lines") runs lines --db <dir>/demo.add --user ADMIN --period 202406.
  static std::vector<std::string> Args(const std::string& command,
                                       std::vector<std::string> more = {}) {
    std::vector<std::string> args = {command,    "--db",  dir_->File("demo.add"), "--user", "ADMIN",
                                     "--period", "202406"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }

  static payslip::testing::TempDir* dir_;
};

payslip::testing::TempDir* BuildLinesCommandTest::dir_ = nullptr;

TEST_F(BuildLinesCommandTest, BuildsWhatTheDialogChoicesAskAndLinesPrintsThem) {
  // The --set options fill dialog controls by name before the build. The result line goes to
  // stdout and the progress lines go to stderr.
  const auto built =
      RunCli(Args("build-lines", {"--set", "RadioGroup1=4", "--set", "DBRadioGroupSort=0"}));
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_TRUE(Contains(built.out, "payslip lines built"));
  EXPECT_TRUE(Contains(built.err, "progress: Process Trx Record : Period: 202406"));

  const auto lines = RunCli(Args("lines"));
  ASSERT_EQ(lines.status, 0) << lines.err;
  EXPECT_TRUE(Contains(lines.out, "E00001\n  A00   "));
  EXPECT_TRUE(Contains(lines.out, "nett "));
  EXPECT_TRUE(Contains(lines.out, "payslip lines of user ADMIN for 202406"));

  // CLERK has built nothing in this database, so its listing reports 0 lines.
  const auto other =
      RunCli({"lines", "--db", dir_->File("demo.add"), "--user", "CLERK", "--period", "202406"});
  EXPECT_TRUE(Contains(other.out, "0 payslip lines of user CLERK"));
}

// Each malformed request below (an unknown control name, a --set value without '=', or a missing
// --user) must exit with status 2 and name what was wrong.
TEST_F(BuildLinesCommandTest, WrongSettingsAreUsageErrorsNamingTheControl) {
  const auto unknown = RunCli(Args("build-lines", {"--set", "CheckBoxNOPE=T"}));
  EXPECT_EQ(unknown.status, 2);
  EXPECT_TRUE(Contains(unknown.err, "CheckBoxNOPE")) << unknown.err;
  const auto shapeless = RunCli(Args("build-lines", {"--set", "RadioGroup1"}));
  EXPECT_EQ(shapeless.status, 2);
  EXPECT_TRUE(Contains(shapeless.err, "--set needs CONTROL=VALUE")) << shapeless.err;
  const auto missing = RunCli({"lines", "--db", dir_->File("demo.add")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(Contains(missing.err, "--user")) << missing.err;
}

// The number in "N payslip lines of user ...".
long LineCount(const std::string& listing) {
  const std::size_t at = listing.find(" payslip lines of user");
  if (at == std::string::npos) return -1;
  // Steps back from the phrase to the start of its line and parses the leading number. strtol
  // gives 0 when that line does not start with digits, and the function returns -1 when the phrase
  // is absent.
  const std::size_t start = listing.rfind('\n', at);
  return std::strtol(listing.c_str() + (start == std::string::npos ? 0 : start + 1), nullptr, 10);
}

TEST_F(BuildLinesCommandTest, AFailingSelectionClauseIsAnErrorAndTheLinesStay) {
  // Builds once first so there are lines that the failing build must leave untouched.
  ASSERT_EQ(RunCli(Args("build-lines")).status, 0);
  const long before = LineCount(RunCli(Args("lines")).out);
  ASSERT_GT(before, 0);
  const auto failed =
      RunCli(Args("build-lines", {"--extra-clause", " and ( EMPLOYEE.NO_SUCH_COLUMN = 1 )"}));
  EXPECT_EQ(failed.status, 1);
  EXPECT_TRUE(Contains(failed.err, "error: ")) << failed.err;
  EXPECT_TRUE(Contains(failed.err, "NO_SUCH_COLUMN")) << failed.err;
  EXPECT_FALSE(Contains(failed.out, "built")) << failed.out;
  EXPECT_EQ(LineCount(RunCli(Args("lines")).out), before);
}

TEST_F(BuildLinesCommandTest, ASecondBuildOfTheSameUserIsRefusedOthersGoOn) {
  db::Connection connection;
  connection.connectPath = dir_->File("demo.add");
  connection.Open();
  // Takes ADMIN's build lock from this process and holds it until `running` is destroyed at the
  // end of the test, so the CLI run sees another build in progress.
  const std::unique_ptr<db::UserLock> running = db::TryLockUser(connection, "lines", "ADMIN");
  ASSERT_NE(running, nullptr);
  const auto refused = RunCli(Args("build-lines"));
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(Contains(refused.err,
                       "error: The payslip lines of user ADMIN are being built by another run."))
      << refused.err;
  EXPECT_FALSE(Contains(refused.out, "built")) << refused.out;
  // The lock on ADMIN does not block a build for a different user.
  const auto other = RunCli(
      {"build-lines", "--db", dir_->File("demo.add"), "--user", "CLERK", "--period", "202406"});
  EXPECT_EQ(other.status, 0) << other.err;
  EXPECT_TRUE(Contains(other.out, "payslip lines built")) << other.out;
}

// Ctrl-C during the build, answered Yes: the build stops after the employee in hand.
TEST(BuildLinesCommandStop, SaysItStoppedAndAfterHowManyEmployees) {
  payslip::testing::TempDir dir;
  demo::DemoOptions demo;
  demo.path = dir.File("demo.add");
  // A large employee count keeps the build running long enough for the interrupt to arrive
  // mid-build.
  demo.employees = 3000;
  demo.period = demo::Period{2024, 6};
  demo::CreateDemoDatabase(demo);
  // PAYSLIP_CLI names the command-line executable that the child process runs.
  const char* cli = std::getenv("PAYSLIP_CLI");
  ASSERT_NE(cli, nullptr);

  int err[2];
  ASSERT_EQ(pipe(err), 0);
  const std::string out = dir.File("out");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // In the child, stderr goes into the pipe so the parent can watch the progress live, and stdout
  // goes to a file that is read after the child exits.
  if (child == 0) {
    dup2(err[1], 2);
    close(err[0]);
    close(err[1]);
    // _exit leaves the child without running the test process's exit handlers when redirection or
    // exec fails; 127 marks that failure.
    if (!std::freopen(out.c_str(), "w", stdout)) _exit(127);
    // --yes answers the termination prompt with Yes, so the interrupt stops the build instead of
    // being declined.
    execl(cli, cli, "build-lines", "--db", demo.path.c_str(), "--user", "ADMIN", "--period",
          "202406", "--yes", static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent closes its write end so that read returns 0 once the child's stderr closes.
  close(err[1]);
  std::string shown;
  bool interrupted = false;
  char buffer[4096];
  for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) {
    shown.append(buffer, static_cast<std::size_t>(n));
    // Sends SIGINT once, at the first progress line. The loop keeps draining stderr until end of
    // file so the child never blocks on a full pipe.
    if (!interrupted && Contains(shown, "progress: Process Trx Record")) {
      kill(child, SIGINT);
      interrupted = true;
    }
  }
  close(err[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(interrupted) << shown;
  EXPECT_TRUE(WIFEXITED(status));
  // A stopped build exits with status 1.
  EXPECT_EQ(WEXITSTATUS(status), 1) << shown;
  EXPECT_TRUE(Contains(shown, "confirm: Terminate processing ? -> Yes")) << shown;
  std::FILE* file = std::fopen(out.c_str(), "r");
  ASSERT_NE(file, nullptr);
  char line[256] = {};
  ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
  std::fclose(file);
  int employees = -1;
  // The first stdout line reports how many employees were finished; the count must lie strictly
  // between 0 and the full 3000.
  ASSERT_EQ(std::sscanf(line, "payslip line build stopped after %d employee", &employees), 1)
      << line;
  EXPECT_GT(employees, 0);
  EXPECT_LT(employees, 3000);

  const auto listing =
      RunCli({"lines", "--db", demo.path, "--user", "ADMIN", "--period", "202406"});
  // Lines of the employees finished before the stop remain in the table and can be listed
  // afterwards.
  EXPECT_GE(LineCount(listing.out), 17L * employees);
  EXPECT_TRUE(Contains(listing.out, "E00001\n"));
}

}  // namespace
}  // namespace payslip::cli
