/*
 * Tests ErrorSqlPath and SaveErrorSql. The file is ERROR.SQL in the folder that ScopedTempFolder
 * sets, each save replaces the previous text, and no other file is left in the folder.
 */
#include "run/error_sql_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "scoped_temp_folder.h"
#include "support/temp_dir.h"

namespace payslip::run {
namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ErrorSqlFile, LiesInTheTemporaryFolderThatTmpdirNames) {
  payslip::testing::TempDir dir;
  ScopedTempFolder scoped(dir.Path().string());
  EXPECT_EQ(fs::path(ErrorSqlPath()), fs::path(dir.Path()) / "ERROR.SQL");
  ASSERT_TRUE(SaveErrorSql("SELECT 1\nFROM PAYSLIP"));
  EXPECT_EQ(Read(ErrorSqlPath()), "SELECT 1\nFROM PAYSLIP");
  ASSERT_TRUE(SaveErrorSql("SELECT 2"));
  EXPECT_EQ(Read(ErrorSqlPath()), "SELECT 2");
  // Counting the entries shows that saving leaves nothing beside ERROR.SQL.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST(ErrorSqlFile, ReplacesAPlantedLinkInsteadOfWritingThroughIt) {
  payslip::testing::TempDir dir;
  ScopedTempFolder scoped(dir.File("tmp"));
  fs::create_directory(dir.File("tmp"));
  const std::string victim = dir.File("victim.txt");
  std::ofstream(victim) << "precious";
  // A link planted at the file's path must be replaced by a regular file, and the file it pointed
  // to must keep its text.
  fs::create_symlink(victim, dir.File("tmp") + "/ERROR.SQL");
  ASSERT_TRUE(SaveErrorSql("SELECT 3"));
  EXPECT_EQ(Read(victim), "precious");
  EXPECT_FALSE(fs::is_symlink(ErrorSqlPath()));
  EXPECT_EQ(Read(ErrorSqlPath()), "SELECT 3");
}

}  // namespace
}  // namespace payslip::run
