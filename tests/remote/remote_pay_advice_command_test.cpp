/*
 * Runs generate, view-advice and clear-advice on the command line for a profile that publishes
 * remote pay advice. The remote database sits behind a short symbolic link. SetUp points the
 * payroll's CUSTOM parameter at that link and redirects TMPDIR so that generated PDFs can be
 * counted. Sql reads or writes either database, and Run adds the arguments common to every
 * command.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace payslip::testing {
namespace {

namespace fs = std::filesystem;

// generate, view-advice and clear-advice of a remote profile on the command line,
// with an embedded remote pay advice database made by init-db --remote.
class RemotePayAdviceCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    payroll_ = dir_.File("pay.add");
    ASSERT_EQ(RunCli({"demo-db", payroll_, "--employees", "3"}).status, 0);
    // The remote path must fit the parameter's 30 characters.
    remote_ = "/tmp/psa-" + std::to_string(::getpid()) + ".add";
    // The link points at remote.add, which exists only once init-db --remote makes it.
    fs::remove(remote_);
    fs::create_symlink(dir_.File("remote.add"), remote_);
    Sql(payroll_,
        "INSERT INTO CUSTOM (PROGRAM, MODULE, PARAMETER, PARAMETER_VALUE) VALUES "
        "('REMOTE', 'REMOTESERVER', 'DBPATH', '" +
            remote_ + "')");
    // A client profile that publishes remote advice but does not purge.
    Sql(payroll_, "INSERT INTO CUSTOM (PROGRAM, PARAMETER) VALUES ('CUSTOMID1', 'EPAYSLIP')");
    // The demo's PDF folder lies below the temporary folder.
    fs::create_directories(dir_.File("tmp"));
    const char* saved = std::getenv("TMPDIR");
    savedTmp_ = saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
    // The old TMPDIR value is saved here and restored in TearDown.
    setenv("TMPDIR", dir_.File("tmp").c_str(), 1);
  }
  void TearDown() override {
    fs::remove(remote_);
    if (savedTmp_)
      setenv("TMPDIR", savedTmp_->c_str(), 1);
    else
      unsetenv("TMPDIR");
  }

  // For SELECT it returns the first column of each row followed by ;, so no rows give empty text.
  // Any other statement is executed and returns empty text.
  static std::string Sql(const std::string& path, const std::string& sql) {
    db::Connection connection;
    connection.connectPath = path;
    connection.Open();
    db::Query query(connection, "Sql");
    query.sql.Add(sql);
    if (!sql.starts_with("SELECT")) {
      query.ExecSQL();
      return {};
    }
    query.Open();
    std::string text;
    for (query.First(); !query.Eof(); query.Next()) text += query.Fields().front()->AsText() + ";";
    return text;
  }

  CliOutcome Run(const std::string& command, std::vector<std::string> more = {}) {
    // Every command runs as ADMIN for the period, with the date picker set through --set; extra
    // arguments go after.
    std::vector<std::string> args = {command,  "--db",  payroll_,
                                     "--user", "ADMIN", "--period",
                                     "202406", "--set", "wwDBDateTimePicker1=2024-06-28"};
    args.insert(args.end(), more.begin(), more.end());
    return RunCli(args);
  }

  // Counts files anywhere under tmp whose extension is exactly .PDF; the match is case-sensitive.
  std::size_t PdfsLeft() {
    std::size_t count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir_.File("tmp"))) {
      if (entry.path().extension() == ".PDF") ++count;
    }
    return count;
  }

  TempDir dir_;
  std::string payroll_;
  std::string remote_;
  std::optional<std::string> savedTmp_;
};

TEST_F(RemotePayAdviceCommandTest, GenerateUploadsAndPrintsTheRemoteLogThenViewAndClear) {
  // Makes the database the link points at.
  ASSERT_EQ(RunCli({"init-db", dir_.File("remote.add"), "--remote"}).status, 0);
  CliOutcome generated = Run("generate");
  ASSERT_EQ(generated.status, 0) << generated.err;
  const std::string stored = Sql(remote_, "SELECT EMPCODE FROM TPAYSLIP ORDER BY EMPCODE");
  ASSERT_FALSE(stored.empty());
  // The lowest stored employee code, the text before the first ;.
  const std::string first = stored.substr(0, stored.find(';'));
  EXPECT_TRUE(Contains(generated.out, "EMPLOYEE : " + first + " EMPLOYEE ADDED")) << generated.out;
  EXPECT_TRUE(Contains(generated.out, "EMPLOYEE : " + first + " TPAYSLIP ADDED")) << generated.out;
  // The printed log leaves out the window's Memo1 caption.
  EXPECT_FALSE(Contains(generated.out, "Memo1")) << generated.out;
  // Successful uploads leave no PDF behind.
  EXPECT_EQ(PdfsLeft(), 0u);

  // One ; per stored row gives the count that view-advice must report.
  const std::size_t rows = static_cast<std::size_t>(std::count(stored.begin(), stored.end(), ';'));
  CliOutcome viewed = Run("view-advice");
  EXPECT_EQ(viewed.status, 0) << viewed.err;
  EXPECT_TRUE(Contains(viewed.out, "Records : " + std::to_string(rows) + "\n")) << viewed.out;
  // A listed row starts with the employee code and a tab.
  EXPECT_TRUE(Contains(viewed.out, first + "\t")) << viewed.out;

  CliOutcome cleared = Run("clear-advice", {"--yes"});
  EXPECT_EQ(cleared.status, 0) << cleared.err;
  // --yes answers the clear's confirmation, and the message is shown on stderr.
  EXPECT_TRUE(Contains(cleared.err, "Internat Pay Advice.!")) << cleared.err;
  EXPECT_EQ(Sql(remote_, "SELECT EMPCODE FROM TPAYSLIP"), "");
}

TEST_F(RemotePayAdviceCommandTest, AFailedUploadEndsGenerateWithStatusOneAndKeepsThePdfs) {
  // The remote database was never made: nothing is created in its place.
  CliOutcome generated = Run("generate");
  // A failed upload gives status 1, an error line and a zero total.
  EXPECT_EQ(generated.status, 1) << generated.err;
  EXPECT_TRUE(Contains(generated.err, "error: ")) << generated.err;
  EXPECT_TRUE(Contains(generated.err, "Total count : 0.00")) << generated.err;
  // The link's target is still absent, so the failed open did not create it.
  EXPECT_FALSE(fs::exists(dir_.File("remote.add")));
  // The generated PDFs remain.
  EXPECT_GT(PdfsLeft(), 0u);
}

}  // namespace
}  // namespace payslip::testing
