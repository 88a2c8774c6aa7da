// build-lines and lines: the payslip dialog's line build driven from the command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/demo_database.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace payslip::cli {
namespace {

using payslip::testing::Contains;
using payslip::testing::RunCli;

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

  const auto other =
      RunCli({"lines", "--db", dir_->File("demo.add"), "--user", "CLERK", "--period", "202406"});
  EXPECT_TRUE(Contains(other.out, "0 payslip lines of user CLERK"));
}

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

}  // namespace
}  // namespace payslip::cli
