// The demo-db command of the command-line host, run as a person runs it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "payroll/table_password.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace payslip {
namespace {

using Outcome = testing::CliOutcome;

// The words of `text`, split at blanks.
std::vector<std::string> Words(const std::string& text) {
  // The stream's >> skips any run of blanks, so "" gives an empty vector and "x --seed -1" gives
  // three words, with no empty words between them.
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

class DemoDbCommand : public ::testing::Test {
 protected:
  // The command name goes first, so tests pass only the command's own arguments. args is taken by
  // value, so the caller's vector stays as it was, which lets RefusesToOverwriteWithoutForce run
  // the same args again.
  Outcome Run(std::vector<std::string> args) {
    args.insert(args.begin(), "demo-db");
    return testing::RunCli(args);
  }

  // Each test gets its own temporary folder, and File builds paths inside it, so two tests never
  // write to the same database.
  testing::TempDir dir_;
};

TEST_F(DemoDbCommand, WritesTheDatabaseAndSaysWhatItHolds) {
  const Outcome outcome = Run({dir_.File("demo"), "--employees", "25", "--period", "202403"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  // The summary is matched as fixed fragments, including the run of blanks after "employees", so a
  // change to the summary's layout fails this test.
  EXPECT_NE(outcome.out.find("employees    25:"), std::string::npos) << outcome.out;
  EXPECT_NE(outcome.out.find("nett 202403"), std::string::npos) << outcome.out;
}

TEST_F(DemoDbCommand, RefusesToOverwriteWithoutForce) {
  const std::vector<std::string> args = {dir_.File("demo"), "--employees", "5"};
  ASSERT_EQ(Run(args).status, 0);
  const Outcome again = Run(args);
  // A second run over an existing file must fail with status 1, and its error text must begin with
  // "error: ". rfind(..., 0) == 0 only checks that prefix.
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err.rfind("error: ", 0), 0u) << again.err;
  std::vector<std::string> forced = args;
  forced.push_back("--force");
  EXPECT_EQ(Run(forced).status, 0);
}

TEST_F(DemoDbCommand, WrongOptionsAreUsageErrors) {
  // Each string must fail with status 2 and print the usage line: no arguments, no path, an
  // employee count that is not a number or is zero, month 13, a four-digit period, a negative
  // seed, an unknown option and a second positional argument.
  for (const char* arguments :
       {"", "--employees 5", "x --employees none", "x --employees 0", "x --period 202413",
        "x --period 2024", "x --seed -1", "x --colour red", "x y"}) {
    // Each failure report names the argument string that caused it.
    SCOPED_TRACE(arguments);
    const Outcome outcome = Run(Words(arguments));
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("usage: payslip demo-db"), std::string::npos) << outcome.err;
  }
}

// Employees of the database at `path`, read through the module's client.
long long Employees(const std::string& path) {
  // Reads the database through the db client rather than the command-line host, so the count is
  // what is on disk. The table password is set on the query before Open, which runs the COUNT.
  db::Connection connection;
  connection.connectPath = path;
  connection.Open();
  db::Query count(connection, "QueryCount");
  count.sql.Add("SELECT COUNT(*) AS N FROM EMPLOYEE");
  count.EnableEncryption(std::string(payroll::kTablePassword));
  count.Open();
  return count.FieldByName("N").AsInteger();
}

// Starts the command-line host with `args` in the background, output discarded.
pid_t StartCli(const std::vector<std::string>& args) {
  // PAYSLIP_CLI names the host executable, and the test asserts that it is set before it gets
  // here. The child sends stdout and stderr to /dev/null, so the background build prints nothing
  // into the test's output.
  const char* cli = std::getenv("PAYSLIP_CLI");
  const pid_t pid = fork();
  if (pid == 0) {
    // argv[0] is the program path. The other strings belong to args and live until execv replaces
    // the process. The const_cast only fits execv's char* signature.
    std::vector<char*> argv{const_cast<char*>(cli)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execv(cli, argv.data());
    // execv returns only when it fails. _exit then ends the child with status 127, without the
    // parent's atexit handlers and without flushing buffers copied at fork.
    _exit(127);
  }
  return pid;
}

std::uintmax_t SizeOr0(const std::filesystem::path& file) {
  std::error_code ec;
  // The error_code overload turns a file that does not exist yet, or no longer exists, into 0
  // instead of an exception.
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  return ec ? 0 : size;
}

// One interruption case: name becomes the test's name, path is given to the command, file is the
// database whose ".building-<pid>" sibling is watched, and signal is sent to the child.
struct Interruption {
  const char* name;
  const char* path;  // a dictionary file or a folder of free tables
  const char* file;  // the database file inside the test folder
  int signal;
};

class InterruptedDemoDb : public ::testing::TestWithParam<Interruption> {};

TEST_P(InterruptedDemoDb, LeavesTheOldDatabaseAsItWas) {
  ASSERT_NE(std::getenv("PAYSLIP_CLI"), nullptr);
  testing::TempDir dir;
  const Interruption& run = GetParam();
  const std::string path = dir.File(run.path);
  ASSERT_EQ(testing::RunCli({"demo-db", path, "--employees", "7"}).status, 0);
  ASSERT_EQ(Employees(path), 7);

  // The build is made large with 100000 employees so that it is still writing when the signal
  // comes, and --force makes it replace the 7-employee database.
  const pid_t pid = StartCli({"demo-db", path, "--employees", "100000", "--force"});
  ASSERT_GT(pid, 0);
  // The unfinished file's name carries the child's pid, so the test can predict it: demo.add built
  // by pid 4242 is watched as demo.add.building-4242.
  const std::string building = dir.File(run.file) + ".building-" + std::to_string(pid);
  // Interrupted while it writes rows: once its unfinished file has grown.
  bool writing = false;
  // Polls every 100 ms, at most 1200 times (about 120 s), until the file and its -wal together
  // exceed 8u << 20 = 8,388,608 bytes.
  for (int i = 0; i < 1200 && !writing; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    writing = SizeOr0(building) + SizeOr0(building + "-wal") > (8u << 20);
  }
  // The signal is sent and the child reaped even when the wait timed out, so a failed assertion
  // below leaves no build running.
  kill(pid, run.signal);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(writing) << "the build never started writing";
  // WIFSIGNALED is true only when the signal ended the child. A normal exit means the build
  // finished first, so the test would prove nothing.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the build ended before it was interrupted";

  EXPECT_EQ(Employees(path), 7);
  // The next build clears what the interrupted one left.
  ASSERT_EQ(testing::RunCli({"demo-db", path, "--employees", "3", "--force"}).status, 0);
  EXPECT_EQ(Employees(path), 3);
  // The forced 3-employee build must also have removed the unfinished file that the killed pid
  // left behind.
  EXPECT_FALSE(std::filesystem::exists(building));
}

// SIGKILL stops a build of a single dictionary file, and SIGINT stops a build into a folder whose
// database is demo/payroll.db. The lambda names each instance after its name field.
INSTANTIATE_TEST_SUITE_P(
    Signals, InterruptedDemoDb,
    ::testing::Values(Interruption{"KilledDictionary", "demo.add", "demo.add", SIGKILL},
                      Interruption{"CtrlCFreeTables", "demo", "demo/payroll.db", SIGINT}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DemoDbCommand, HelpDescribesTheCommand) {
  const Outcome outcome = Run({"--help"});
  // --help exits with 0 and must mention at least the two options checked here.
  EXPECT_EQ(outcome.status, 0);
  EXPECT_NE(outcome.out.find("--employees N"), std::string::npos);
  EXPECT_NE(outcome.out.find("--force"), std::string::npos);
}

}  // namespace
}  // namespace payslip
