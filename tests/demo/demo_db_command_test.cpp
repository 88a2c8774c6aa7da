// The demo-db command of the command-line host, run as a person runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace payslip {
namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

class DemoDbCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* cli = std::getenv("PAYSLIP_CLI");
    if (!cli || !*cli) GTEST_SKIP() << "PAYSLIP_CLI names no command-line host";
    cli_ = cli;
  }

  Outcome Run(const std::string& arguments) {
    const std::string out = dir_.File("out.txt"), err = dir_.File("err.txt");
    const int raw = std::system(
        ("'" + cli_ + "' demo-db " + arguments + " >'" + out + "' 2>'" + err + "'").c_str());
    Outcome outcome;
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    outcome.out = Read(out);
    outcome.err = Read(err);
    return outcome;
  }

  static std::string Read(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  testing::TempDir dir_;
  std::string cli_;
};

TEST_F(DemoDbCommand, WritesTheDatabaseAndSaysWhatItHolds) {
  const Outcome outcome = Run("'" + dir_.File("demo") + "' --employees 25 --period 202403");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("employees    25:"), std::string::npos) << outcome.out;
  EXPECT_NE(outcome.out.find("nett 202403"), std::string::npos) << outcome.out;
}

TEST_F(DemoDbCommand, RefusesToOverwriteWithoutForce) {
  const std::string path = "'" + dir_.File("demo") + "' --employees 5";
  ASSERT_EQ(Run(path).status, 0);
  const Outcome again = Run(path);
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err.rfind("error: ", 0), 0u) << again.err;
  EXPECT_EQ(Run(path + " --force").status, 0);
}

TEST_F(DemoDbCommand, WrongOptionsAreUsageErrors) {
  for (const char* arguments :
       {"", "--employees 5", "x --employees none", "x --employees 0", "x --period 202413",
        "x --period 2024", "x --seed -1", "x --colour red", "x y"}) {
    SCOPED_TRACE(arguments);
    const Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("usage: payslip demo-db"), std::string::npos) << outcome.err;
  }
}

TEST_F(DemoDbCommand, HelpDescribesTheCommand) {
  const Outcome outcome = Run("--help");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_NE(outcome.out.find("--employees N"), std::string::npos);
  EXPECT_NE(outcome.out.find("--force"), std::string::npos);
}

}  // namespace
}  // namespace payslip
