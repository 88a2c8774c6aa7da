// The demo-db command of the command-line host, run as a person runs it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace payslip {
namespace {

using Outcome = testing::CliOutcome;

// The words of `text`, split at blanks.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

class DemoDbCommand : public ::testing::Test {
 protected:
  Outcome Run(std::vector<std::string> args) {
    args.insert(args.begin(), "demo-db");
    return testing::RunCli(args);
  }

  testing::TempDir dir_;
};

TEST_F(DemoDbCommand, WritesTheDatabaseAndSaysWhatItHolds) {
  const Outcome outcome = Run({dir_.File("demo"), "--employees", "25", "--period", "202403"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("employees    25:"), std::string::npos) << outcome.out;
  EXPECT_NE(outcome.out.find("nett 202403"), std::string::npos) << outcome.out;
}

TEST_F(DemoDbCommand, RefusesToOverwriteWithoutForce) {
  const std::vector<std::string> args = {dir_.File("demo"), "--employees", "5"};
  ASSERT_EQ(Run(args).status, 0);
  const Outcome again = Run(args);
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err.rfind("error: ", 0), 0u) << again.err;
  std::vector<std::string> forced = args;
  forced.push_back("--force");
  EXPECT_EQ(Run(forced).status, 0);
}

TEST_F(DemoDbCommand, WrongOptionsAreUsageErrors) {
  for (const char* arguments :
       {"", "--employees 5", "x --employees none", "x --employees 0", "x --period 202413",
        "x --period 2024", "x --seed -1", "x --colour red", "x y"}) {
    SCOPED_TRACE(arguments);
    const Outcome outcome = Run(Words(arguments));
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("usage: payslip demo-db"), std::string::npos) << outcome.err;
  }
}

TEST_F(DemoDbCommand, HelpDescribesTheCommand) {
  const Outcome outcome = Run({"--help"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_NE(outcome.out.find("--employees N"), std::string::npos);
  EXPECT_NE(outcome.out.find("--force"), std::string::npos);
}

}  // namespace
}  // namespace payslip
