// The module on a server database: the same demo company gives the same payslip lines
// and the same printed payslips as on the embedded engine, and clerks building at once
// each get exactly the lines a lone build gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <map>
#include <sstream>

#include "pg/server_database.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace payslip::testing {
namespace {

constexpr const char* kEmployees = "40";

class PgDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("PAYSLIP_CLI", PAYSLIP_CLI_PATH, 0);
    server_ = FreshServerPath();
    embedded_ = dir_.File("demo.add");
    for (const std::string& path : {server_, embedded_}) {
      CliOutcome made = RunCli({"demo-db", path, "--employees", kEmployees, "--period", "202406"});
      ASSERT_EQ(made.status, 0) << made.err;
    }
  }

  static std::vector<std::string> Options(const std::string& db, const std::string& user) {
    return {"--db", db, "--user", user, "--period", "202406", "--set", "RadioGroup1=4"};
  }

  // Builds the user's lines; with `mayMeetAnother`, a build refused because the same
  // user's other build runs counts as done.
  static void BuildLines(const std::string& db, const std::string& user,
                         bool mayMeetAnother = false) {
    std::vector<std::string> args = {"build-lines"};
    for (const std::string& option : Options(db, user)) args.push_back(option);
    CliOutcome built = RunCli(args);
    if (mayMeetAnother && built.status == 1 &&
        Contains(built.err, "are being built by another run")) {
      return;
    }
    ASSERT_EQ(built.status, 0) << built.err;
  }

  static std::string Lines(const std::string& db, const std::string& user) {
    CliOutcome lines = RunCli({"lines", "--db", db, "--user", user, "--period", "202406"});
    EXPECT_EQ(lines.status, 0) << lines.err;
    return lines.out;
  }

  static std::string Read(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  TempDir dir_;
  std::string server_;
  std::string embedded_;
};

TEST_F(PgDemoTest, SameLinesAndSamePrintedPayslipsAsTheEmbeddedEngine) {
  for (const std::string& db : {server_, embedded_}) BuildLines(db, "ADMIN");
  const std::string lines = Lines(embedded_, "ADMIN");
  EXPECT_TRUE(Contains(lines, "E00001")) << lines;
  EXPECT_EQ(Lines(server_, "ADMIN"), lines);

  std::vector<std::string> dumps;
  for (const std::string& db : {server_, embedded_}) {
    const std::string dump = dir_.File("dump" + std::to_string(dumps.size()) + ".txt");
    std::vector<std::string> args = {"preview"};
    for (const std::string& option : Options(db, "ADMIN")) args.push_back(option);
    for (const char* option :
         {"--set", "DBRadioGroupSort=0", "--set", "wwDBDateTimePicker1=2024-06-28", "--set",
          "CheckBoxBank=T", "--text-dump"}) {
      args.push_back(option);
    }
    args.push_back(dump);
    CliOutcome preview = RunCli(args);
    ASSERT_EQ(preview.status, 0) << preview.err;
    dumps.push_back(Read(dump));
  }
  EXPECT_GT(dumps[1].size(), 1000u);
  EXPECT_EQ(dumps[0], dumps[1]);
}

TEST_F(PgDemoTest, ClerksBuildingAtOnceGetTheLinesOfLoneBuilds) {
  const std::vector<std::string> users = {"ADMIN", "CLERK"};
  std::map<std::string, std::string> alone;
  for (const std::string& user : users) {
    BuildLines(embedded_, user);
    alone[user] = Lines(embedded_, user);
  }
  // Two builds of each user at once: different users run side by side, the same user's
  // builds one after the other; either way each user ends with the lines of one build.
  std::vector<std::future<void>> runs;
  for (int round = 0; round < 2; ++round) {
    for (const std::string& user : users) {
      runs.push_back(
          std::async(std::launch::async, [this, user] { BuildLines(server_, user, true); }));
    }
  }
  for (auto& run : runs) run.get();
  for (const std::string& user : users) EXPECT_EQ(Lines(server_, user), alone[user]) << user;
}

}  // namespace
}  // namespace payslip::testing
