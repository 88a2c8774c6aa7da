// A new database takes the place of the old one only when it is complete.
#include "platform/db/database_build.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "db_fixture.h"
#include "platform/db/db_error.h"
#include "support/read_only_folder.h"

namespace payslip::db::testing {
namespace {
namespace fs = std::filesystem;

long long CodeCount(const std::string& path) {
  Connection connection;
  connection.connectPath = path;
  connection.Open();
  Query count(connection, "QueryCount");
  count.sql.Add("SELECT COUNT(*) AS N FROM CODES");
  count.Open();
  return count.FieldByName("N").AsInteger();
}

void AddCode(Connection& connection, const std::string& code) {
  Query insert(connection, "QueryInsert");
  insert.sql.Add("INSERT INTO CODES (CATEGORY, CODE) VALUES ('DEP', :CODE)");
  insert.ParamByName("CODE").SetText(code);
  insert.ExecSQL();
}

// Names in `folder` that belong to unfinished builds.
int BuildingFiles(const fs::path& folder) {
  int count = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const std::size_t mark = name.find(".building-");
    // The unfinished database itself, not its log files.
    count += mark != std::string::npos && name.find('-', mark + 10) == std::string::npos;
  }
  return count;
}

struct Target {
  const char* name;
  bool dictionary;
};

class DatabaseBuildTest : public ::testing::TestWithParam<Target> {
 protected:
  void SetUp() override {
    path_ = GetParam().dictionary ? dir_.File("pay.add") : dir_.File("data");
    folder_ = GetParam().dictionary ? dir_.Path() : fs::path(path_);
    CreateDatabase(path_, SampleTables(), kPassword, false);
    Connection connection;
    connection.connectPath = path_;
    connection.Open();
    AddCode(connection, "OLD");
  }

  payslip::testing::TempDir dir_;
  std::string path_;
  fs::path folder_;
};

TEST_P(DatabaseBuildTest, AnUnfinishedBuildLeavesTheOldDatabaseAsItWas) {
  {
    DatabaseBuild build(path_, SampleTables(), kPassword, true);
    EXPECT_EQ(build.BuildingFile().parent_path(), folder_);
    Connection connection;
    build.Open(connection);
    EXPECT_EQ(connection.IsDictionary(), GetParam().dictionary);
    AddCode(connection, "NEW1");
    AddCode(connection, "NEW2");
    EXPECT_EQ(BuildingFiles(folder_), 1);
  }
  EXPECT_EQ(CodeCount(path_), 1);
  EXPECT_EQ(BuildingFiles(folder_), 0);
}

TEST_P(DatabaseBuildTest, AFinishedBuildTakesThePlaceOfTheOldDatabase) {
  {
    DatabaseBuild build(path_, SampleTables(), kPassword, true);
    Connection connection;
    build.Open(connection);
    AddCode(connection, "NEW1");
    AddCode(connection, "NEW2");
    connection.Close();
    build.Finish();
  }
  EXPECT_EQ(CodeCount(path_), 2);
  EXPECT_EQ(BuildingFiles(folder_), 0);
  EXPECT_THROW(DatabaseBuild(path_, SampleTables(), kPassword, false), DbError);
}

TEST_P(DatabaseBuildTest, BuildsLeftByProcessesThatAreGoneAreRemoved) {
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string file = (GetParam().dictionary ? path_ : path_ + "/payroll.db");
  std::ofstream(file + ".building-" + std::to_string(gone)) << "left by a killed build";
  std::ofstream(file + ".building-" + std::to_string(getppid())) << "a build still running";
  CreateDatabase(path_, SampleTables(), kPassword, true);
  EXPECT_FALSE(fs::exists(file + ".building-" + std::to_string(gone)));
  EXPECT_TRUE(fs::exists(file + ".building-" + std::to_string(getppid())));
  EXPECT_EQ(CodeCount(path_), 0);
}

TEST_P(DatabaseBuildTest, AReadOnlyFolderIsNamed) {
  EXPECT_EXIT(
      {
        payslip::testing::LoseWriteAccess(folder_);
        try {
          CreateDatabase(path_, SampleTables(), kPassword, true);
        } catch (const DbError& error) {
          std::fputs(error.what(), stderr);
          std::exit(3);
        }
        std::exit(0);
      },
      ::testing::ExitedWithCode(3),
      "^A payroll database cannot be made at .*: its folder .* is read-only$");
  fs::permissions(folder_, fs::perms::owner_all);
  EXPECT_EQ(CodeCount(path_), 1);
}

INSTANTIATE_TEST_SUITE_P(Targets, DatabaseBuildTest,
                         ::testing::Values(Target{"Dictionary", true}, Target{"FreeTables", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace payslip::db::testing
