// What opening a payroll database says when the file or its folder is not as it should be.
#include <gtest/gtest.h>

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

// Opens a connection to path and then counts CODES rows, so damage that shows only when pages are
// read is caught as well as damage found on open. Returns the DbError text, or an empty string
// when both steps succeed. Exceptions of other types pass through to the test.
std::string OpenError(const std::string& path) {
  Connection connection;
  connection.connectPath = path;
  try {
    connection.Open();
    Query count(connection, "QueryCount");
    count.sql.Add("SELECT COUNT(*) AS N FROM CODES");
    count.Open();
  } catch (const DbError& error) {
    return error.what();
  }
  return "";
}

// A database with a few hundred rows, so that it spans many pages.
std::string FilledDatabase(const payslip::testing::TempDir& dir, const std::string& name) {
  const std::string path = dir.File(name);
  CreateDatabase(path, SampleTables(), kPassword, false);
  Connection connection;
  connection.connectPath = path;
  connection.Open();
  Query insert(connection, "QueryInsert");
  // The recursive CTE yields i = 1 to 400, giving 400 rows with codes K1 to K400 spread over
  // categories C0 to C6; the read-only folder test checks this count.
  insert.sql.Add(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
      "INSERT INTO CODES (CATEGORY, CODE, DESC) "
      "SELECT 'C' || (i % 7), 'K' || i, 'a description long enough to fill pages' FROM n");
  insert.ExecSQL();
  return path;
}

TEST(OpenErrors, ADamagedDatabaseIsSaidToBeDamaged) {
  payslip::testing::TempDir dir;
  const std::string path = FilledDatabase(dir, "pay.add");
  const auto size = fs::file_size(path);
  // The test treats 4096 bytes as one page, and more than four pages leave room for all three cuts
  // below. For example, a size of 81920 is cut to 40960, then to 80920, then to 60 bytes.
  ASSERT_GT(size, 16384u);
  struct Cut {
    const char* name;
    std::uintmax_t keep;
  };
  for (const Cut& cut :
       {Cut{"half the pages", size / 2 / 4096 * 4096}, Cut{"in the middle of a page", size - 1000},
        Cut{"inside the header", 60}}) {
    SCOPED_TRACE(cut.name);
    // Each cut gets its own file name because copy_file throws when the destination already
    // exists.
    const std::string damaged = dir.File(std::string("cut") + std::to_string(cut.keep) + ".add");
    fs::copy_file(path, damaged);
    fs::resize_file(damaged, cut.keep);
    const std::string error = OpenError(damaged);
    EXPECT_EQ(error, "The payroll database " + damaged +
                         " is damaged: the file is shorter than its contents (cut short or "
                         "copied incompletely)");
  }
  // A file that is no database at all keeps its own message.
  std::ofstream(dir.File("notes.add")) << "SQLite is mentioned here but this is text";
  EXPECT_EQ(OpenError(dir.File("notes.add")), dir.File("notes.add") + " is not a payroll database");
}

TEST(OpenErrors, DamagedPagesAreSaidToBeDamaged) {
  payslip::testing::TempDir dir;
  const std::string path = FilledDatabase(dir, "pay.add");
  const auto size = fs::file_size(path);
  {
    // Every page after the first (which holds the table list) overwritten.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(4096);
    const std::string garbage(size - 4096, '\xA5');
    file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  }
  const std::string error = OpenError(path);
  // rfind at position 0 is a starts-with test; the detail after the opening parenthesis is left
  // unchecked.
  EXPECT_EQ(error.rfind("The payroll database " + path + " is damaged (", 0), 0u) << error;
}

TEST(OpenErrors, ADatabaseInAReadOnlyFolderIsReadAndWritesSayWhy) {
  payslip::testing::TempDir dir;
  const std::string folder = dir.File("data");
  // connectPath is the folder itself, and the expected message names payroll.db inside it.
  FilledDatabase(dir, "data");
  // The child process removes write access, checks that all 400 rows can still be read (exit 2
  // otherwise) and then tries an insert. Exit 3, with the DbError message written to stderr, is
  // the only passing outcome. The anchored pattern requires that message alone, with no trailing
  // newline.
  EXPECT_EXIT(
      {
        payslip::testing::LoseWriteAccess(folder);
        Connection connection;
        connection.connectPath = folder;
        connection.Open();
        Table codes(connection, "TableCode");
        codes.tableName = "CODES";
        codes.Open();
        if (codes.RecordCount() != 400) std::exit(2);
        try {
          Query insert(connection, "QueryInsert");
          insert.sql.Add("INSERT INTO CODES (CATEGORY, CODE) VALUES ('X', 'Y')");
          insert.ExecSQL();
        } catch (const DbError& error) {
          std::fputs(error.Message().c_str(), stderr);
          std::exit(3);
        }
        std::exit(0);
      },
      ::testing::ExitedWithCode(3),
      "^The payroll database .*/data/payroll.db cannot be changed: its folder .*/data is "
      "read-only$");
  // The permission change made by the child stays on disk after it exits, so owner access is given
  // back here.
  fs::permissions(folder, fs::perms::owner_all);
}

TEST(OpenErrors, AskedForReadingOnlyItNeverWrites) {
  payslip::testing::TempDir dir;
  const std::string path = FilledDatabase(dir, "pay.add");
  Connection connection;
  connection.connectPath = path;
  connection.readOnly = true;
  connection.Open();
  Query insert(connection, "QueryInsert");
  insert.sql.Add("DELETE FROM CODES");
  // readOnly must make the DELETE fail with a message instead of changing rows.
  try {
    insert.ExecSQL();
    FAIL() << "a read-only connection wrote";
  } catch (const DbError& error) {
    EXPECT_EQ(error.Message(), "The payroll database " + path +
                                   " cannot be changed: it was opened for reading only");
  }
}

TEST(OpenErrors, ADatabaseHeldByAnotherProgramIsNamed) {
  payslip::testing::TempDir dir;
  const std::string path = FilledDatabase(dir, "pay.add");
  Connection holder;
  holder.connectPath = path;
  holder.Open();
  // holder's open transaction must make BeginTransaction on the other connection fail; the 50 ms
  // busy timeout keeps that wait short.
  holder.BeginTransaction();
  Connection waiting;
  waiting.connectPath = path;
  waiting.busyTimeoutMs = 50;
  waiting.Open();
  try {
    waiting.BeginTransaction();
    FAIL() << "the lock was not seen";
  } catch (const DbError& error) {
    EXPECT_EQ(error.Message(),
              "The payroll database " + path + " is locked: another program holds it");
  }
  // Once holder rolls back, the same call on waiting succeeds, so the earlier failure came only
  // from the lock.
  holder.Rollback();
  waiting.BeginTransaction();
  waiting.Rollback();
}

}  // namespace
}  // namespace payslip::db::testing
