/*
 * Runs the purge-remote command end to end on a demo payroll. Its remote database holds one
 * employee whose only advice is older than the purge cutoff. The command refuses without the purge
 * profile, asks before purging, and prints the purge log.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "payroll/payroll_tables.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace payslip::testing {
namespace {

// A fresh connection per statement, closed when the function returns.
void RunSql(const std::string& path, const std::string& sql) {
  db::Connection connection;
  connection.connectPath = path;
  connection.Open();
  db::Query query(connection, "Sql");
  query.sql.Add(sql);
  query.ExecSQL();
}

class PurgeRemoteCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    payroll_ = dir_.File("pay.add");
    ASSERT_EQ(RunCli({"demo-db", payroll_, "--employees", "3"}).status, 0);
    // The remote path must fit the parameter's 30 characters.
    remote_ = "/tmp/psr-" + std::to_string(::getpid()) + ".add";
    // The pid keeps parallel runs apart, and a leftover link of the same name is removed first.
    std::filesystem::remove(remote_);
    db::CreateDatabase(dir_.File("remote.add"), payroll::RemoteAdviceTables(), "", false);
    // The short link points at the real database in the temporary folder.
    std::filesystem::create_symlink(dir_.File("remote.add"), remote_);
    // The advice period of this employee is older than the cutoff of the period that Purge passes.
    RunSql(remote_, "INSERT INTO EMPLOYEE (EMP_NO) VALUES ('E00001')");
    RunSql(remote_,
           "INSERT INTO TPAYSLIP (EMPCODE, PERIOD, CYCLE) VALUES ('E00001', '202101', 'E')");
    // The payroll names the remote database by its short link.
    RunSql(payroll_,
           "INSERT INTO CUSTOM (PROGRAM, MODULE, PARAMETER, PARAMETER_VALUE) VALUES "
           "('REMOTE', 'REMOTESERVER', 'DBPATH', '" +
               remote_ + "')");
  }
  void TearDown() override { std::filesystem::remove(remote_); }

  CliOutcome Purge(const char* answer) {
    // answer is --yes or --no and answers the confirmations.
    return RunCli(
        {"purge-remote", "--db", payroll_, "--user", "ADMIN", "--period", "202406", answer});
  }

  TempDir dir_;
  std::string payroll_;
  std::string remote_;
};

TEST_F(PurgeRemoteCommandTest, OnlyForThePurgeProfile) {
  CliOutcome outcome = Purge("--yes");
  // Without the purge profile the command ends with status 2.
  EXPECT_EQ(outcome.status, 2);
  EXPECT_TRUE(Contains(outcome.err, "needs the client profile TORVALE_NETWORK")) << outcome.err;
}

TEST_F(PurgeRemoteCommandTest, AsksTwiceThenPurgesAndPrintsTheLog) {
  // Sets the purge profile in CUSTOM.
  RunSql(payroll_,
         "INSERT INTO CUSTOM (PROGRAM, PARAMETER) VALUES ('CUSTOMID1', 'TORVALE_NETWORK')");
  CliOutcome refused = Purge("--no");
  // Refusing is not a failure: status 0, and no purge log is printed.
  EXPECT_EQ(refused.status, 0) << refused.err;
  EXPECT_TRUE(Contains(refused.err, "confirm: Delete Resigned staff?")) << refused.err;
  EXPECT_FALSE(Contains(refused.out, "Employee#"));

  CliOutcome purged = Purge("--yes");
  EXPECT_EQ(purged.status, 0) << purged.err;
  // With --yes a second question follows, then the purge runs.
  EXPECT_TRUE(Contains(purged.err, "confirm: Purge data?")) << purged.err;
  EXPECT_TRUE(Contains(purged.out,
                       "Employee# E00001 Delete employee records with Non Active "
                       "transaction since period :202212"))
      << purged.out;
  db::Connection remote;
  remote.connectPath = remote_;
  remote.Open();
  db::Query left(remote, "Left");
  left.sql.Add("SELECT * FROM EMPLOYEE");
  left.Open();
  EXPECT_TRUE(left.IsEmpty());
}

}  // namespace
}  // namespace payslip::testing
