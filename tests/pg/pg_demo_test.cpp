// The module on a server database: the same demo company gives the same payslip lines
// and the same printed payslips as on the embedded engine, and clerks building at once
// each get exactly the lines a lone build gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <map>
#include <optional>
#include <sstream>

#include "payroll/table_password.h"
#include "pg/server_database.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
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
                         bool mayMeetAnother = false, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"build-lines"};
    for (const std::string& option : Options(db, user)) args.push_back(option);
    for (const std::string& option : extra) args.push_back(option);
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

  // A user who sees the employees ADMIN sees (service records of their own).
  static void AddUser(const std::string& db, const std::string& user) {
    db::Connection connection;
    connection.connectPath = db;
    connection.Open();
    const std::optional<db::TableSchema> services = connection.DescribeTable("EMPSERV");
    ASSERT_TRUE(services.has_value());
    std::string names, values;
    for (const db::ColumnSchema& column : services->columns) {
      const std::string name = "\"" + column.name + "\"";
      names += (names.empty() ? "" : ", ") + name;
      values += (values.empty() ? "" : ", ") + (column.name == "USERID" ? "'" + user + "'" : name);
    }
    db::Query copy(connection, "AddUser");
    copy.sql.Add("INSERT INTO EMPSERV (" + names + ") SELECT " + values +
                 " FROM EMPSERV WHERE USERID = 'ADMIN'");
    copy.EnableEncryption(std::string(payroll::kTablePassword));
    ASSERT_GT(copy.ExecSQL(), 0);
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
  // Four clerks, each with a range of ten employees of their own.
  const std::map<std::string, std::pair<std::string, std::string>> clerks = {
      {"ADMIN", {"E00001", "E00010"}},
      {"CLERK", {"E00011", "E00020"}},
      {"HR1", {"E00021", "E00030"}},
      {"HR2", {"E00031", "E00040"}}};
  auto range = [](const std::pair<std::string, std::string>& employees) {
    return std::vector<std::string>{"--set", "DBRadioGroupSort=0",
                                    "--set", "wwDBLookupComboDlg1=" + employees.first,
                                    "--set", "wwDBLookupComboDlg2=" + employees.second};
  };
  for (const std::string& db : {server_, embedded_}) {
    for (const char* user : {"HR1", "HR2"}) AddUser(db, user);
  }
  std::map<std::string, std::string> alone;
  for (const auto& [user, employees] : clerks) {
    BuildLines(embedded_, user, false, range(employees));
    alone[user] = Lines(embedded_, user);
    EXPECT_TRUE(Contains(alone[user], employees.second)) << alone[user];
  }
  // Two builds of each clerk at once: different clerks run side by side, the same
  // clerk's builds one after the other; either way each ends with the lines of one build.
  std::vector<std::future<void>> runs;
  for (int round = 0; round < 2; ++round) {
    for (const auto& [user, employees] : clerks) {
      runs.push_back(std::async(std::launch::async, [this, user, extra = range(employees)] {
        BuildLines(server_, user, true, extra);
      }));
    }
  }
  for (auto& run : runs) run.get();
  for (const auto& [user, employees] : clerks) {
    EXPECT_EQ(Lines(server_, user), alone[user]) << user;
  }
}

}  // namespace
}  // namespace payslip::testing
