/*
 * Exercises the ERRORLOG helpers and the TDataModule_LOGGER module against a fresh payroll
 * database for each test. The fixture swaps the report preview for a device that dumps every
 * printed page into a string. PrintedMessages reads the printed detail rows back from that string,
 * and Messages queries ERRORLOG directly to see what was stored. A scripted UI is current for the
 * fixture's lifetime. The tests cover appending, clearing and opening per user, printing in
 * several states, free tables, and how Open and Clear failures are rethrown when ERRORLOG is
 * missing.
 */
#include "data/error_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "payroll/payroll_tables.h"
#include "payroll/table_password.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/text_dump_device.h"
#include "platform/ui/scripted_ui.h"
#include "support/temp_dir.h"

namespace payslip::data {
namespace {

// The payroll tables, less those named in `without`.
std::vector<db::TableSchema> TablesWithout(const std::string& without) {
  // Tables are dropped by exact name match; every other payroll table is kept.
  std::vector<db::TableSchema> tables = payroll::PayrollTables();
  std::erase_if(tables, [&](const db::TableSchema& table) { return table.name == without; });
  return tables;
}

// The screen preview of a test: the texts of every printed page, as a text dump.
class CapturedPreview : public report::PreviewDevice {
 public:
  explicit CapturedPreview(std::ostream& out) : dump_(out) {}
  std::string Location() const override { return "test"; }
  // Every page goes to the text dump, so tests can compare the printed lines as text.
  void PrintPage(const report::Page& page) override { dump_.PrintPage(page); }

 private:
  report::TextDumpDevice dump_;
};

class ErrorLog : public ::testing::Test {
 protected:
  ErrorLog() {
    // Installed in the constructor, before SetUp opens the database, so any preview the code under
    // test opens writes into preview_.
    report::SetPreviewDeviceFactory(
        [this](report::Report&) { return std::make_unique<CapturedPreview>(preview_); });
  }
  // Reset so that no later test writes into this fixture's stream after it is destroyed.
  ~ErrorLog() override { report::SetPreviewDeviceFactory(nullptr); }

  // The MSG texts the preview printed, in order.
  std::vector<std::string> PrintedMessages() const {
    std::vector<std::string> messages;
    std::istringstream lines(preview_.str());
    for (std::string line; std::getline(lines, line);) {
      // Only detail-band lines carry messages; the message is everything after the last tab.
      if (line.find("\tppDetailBand1\t") == std::string::npos) continue;
      messages.push_back(line.substr(line.rfind('\t') + 1));
    }
    return messages;
  }

  // A fresh database: a data dictionary, or free tables in a folder.
  void OpenDatabase(bool freeTables, const std::string& without = {}) {
    // A folder path gives free tables and a file path gives a data dictionary; both are created
    // with the payroll table password.
    const std::string path = freeTables ? dir_.File("data") : dir_.File("t.add");
    db::CreateDatabase(path, TablesWithout(without), std::string(payroll::kTablePassword), false);
    connection_.connectPath = path;
    connection_.Open();
  }
  void SetUp() override { OpenDatabase(false); }

  // MSG of every ERRORLOG row of `userId`, in order.
  std::vector<std::string> Messages(const std::string& userId) {
    db::Query query(connection_, "Check");
    // Ordered by MSG rather than by insertion, so tests compare sorted texts.
    query.sql.Add("SELECT MSG FROM ERRORLOG WHERE USERID = :U ORDER BY MSG");
    query.ParamByName("U").SetText(userId);
    query.Open();
    std::vector<std::string> messages;
    for (; !query.Eof(); query.Next()) messages.push_back(query.FieldByName("MSG").AsText());
    return messages;
  }

  payslip::testing::TempDir dir_;
  db::Connection connection_;
  std::ostringstream preview_;
  ui::ScriptedUi ui_;
  // Declared after ui_: members are built in order and destroyed in reverse, so the scripted UI
  // exists before it is made current and outlives the scope.
  ui::ScopedUi scope_{ui_};
};

TEST_F(ErrorLog, AppendLogRowPostsUserAndMessage) {
  db::Query log(connection_, "AdsQueryLog");
  log.sql.Add("SELECT * FROM ERRORLOG WHERE USERID = :USERID");
  log.ParamByName("USERID").SetText("ADMIN");
  log.Open();
  // AppendLogRow leaves the query in browse state, so the row is posted and not left in insert
  // mode.
  AppendLogRow(log, "ADMIN", "Employee 0001 not found on the remote database");
  EXPECT_EQ(log.State(), db::DataSetState::kBrowse);
  EXPECT_EQ(Messages("ADMIN"),
            std::vector<std::string>{"Employee 0001 not found on the remote database"});
  // The query is re-read to see the stored row; FILENAME was never set and reads back as empty
  // text.
  log.Refresh();
  log.First();
  EXPECT_EQ(log.FieldByName("FILENAME").AsText(), "");
}

TEST_F(ErrorLog, ClearDeletesOnlyTheUsersRows) {
  // A logger for another user writes a row that Clear must leave alone.
  TDataModule_LOGGER other(connection_);
  other.userId = "CLERK";
  other.Open();
  other.Add("kept");
  TDataModule_LOGGER logger(connection_);
  logger.userId = "ADMIN";
  logger.Open();
  logger.Add("old one");
  // Clear deletes the user's rows and leaves the log query closed.
  logger.Clear();
  EXPECT_FALSE(logger.adsqryLog.Active());
  EXPECT_TRUE(Messages("ADMIN").empty());
  EXPECT_EQ(Messages("CLERK"), std::vector<std::string>{"kept"});
}

TEST_F(ErrorLog, OpenReadsOnlyTheUsersRows) {
  TDataModule_LOGGER other(connection_);
  other.userId = "CLERK";
  other.Open();
  other.Add("not mine");
  TDataModule_LOGGER logger(connection_);
  logger.userId = "ADMIN";
  // Open succeeds even when this user has no rows; the CLERK row is filtered out by the USERID
  // parameter.
  EXPECT_TRUE(logger.Open());
  EXPECT_TRUE(logger.adsqryLog.IsEmpty());
  EXPECT_EQ(logger.adsqryLog.sql.Lines(),
            std::vector<std::string>{"SELECT * from ERRORLOG WHERE USERID=:USERID"});
}

TEST_F(ErrorLog, AValidationListsItsMessages) {
  TDataModule_LOGGER logger(connection_);
  logger.userId = "ADMIN";
  // This test follows the order Clear, Open, Add, then PrintListing.
  logger.Clear();
  logger.Open();
  logger.Add("0001 Nett wage differs by 10.00");
  logger.Add("0002 Nett wage differs by 0.05");
  logger.PrintListing();
  EXPECT_EQ(PrintedMessages(), (std::vector<std::string>{"0001 Nett wage differs by 10.00",
                                                         "0002 Nett wage differs by 0.05"}));
  EXPECT_NE(preview_.str().find("ERROR CHECKING LISTING"), std::string::npos);
}

TEST_F(ErrorLog, PrintListingAfterClearAndOpenWithoutAddShowsNothing) {
  TDataModule_LOGGER logger(connection_);
  logger.userId = "ADMIN";
  logger.Clear();
  logger.Open();
  logger.PrintListing();
  // With no rows, no page reaches the preview, not even the title.
  EXPECT_TRUE(preview_.str().empty());
}

TEST_F(ErrorLog, PrintListingListsRowsAlreadyThere) {
  // Rows written earlier by another logger of the same user are listed too, because the listing
  // reads the user's rows and not only this logger's additions.
  TDataModule_LOGGER first(connection_);
  first.userId = "ADMIN";
  first.Open();
  first.Add("left from the purge");
  TDataModule_LOGGER logger(connection_);
  logger.userId = "ADMIN";
  logger.Open();
  logger.PrintListing();
  EXPECT_EQ(PrintedMessages(), std::vector<std::string>{"left from the purge"});
}

TEST_F(ErrorLog, PrintListingOfALoggerNeverOpenedDoesNothing) {
  TDataModule_LOGGER logger(connection_);
  logger.userId = "ADMIN";
  // A logger that was never opened prints nothing and raises no error.
  logger.PrintListing();
  EXPECT_TRUE(preview_.str().empty());
}

TEST_F(ErrorLog, AddOnAClosedLoggerRaisesTheDatabaseError) {
  TDataModule_LOGGER logger(connection_);
  logger.userId = "ADMIN";
  // Add does not open the query itself; appending to a closed one raises the database's own error
  // type.
  EXPECT_THROW(logger.Add("x"), db::DbError);
}

TEST_F(ErrorLog, FreeTablesNeedNoPasswordForTheLog) {
  // The fixture's dictionary connection is closed and a separate folder database is used, checked
  // below to be free tables.
  connection_.Close();
  payslip::testing::TempDir other;
  db::Connection free;
  const std::string path = other.File("data");
  db::CreateDatabase(path, payroll::PayrollTables(), std::string(payroll::kTablePassword), false);
  free.connectPath = path;
  free.Open();
  ASSERT_FALSE(free.IsDictionary());
  TDataModule_LOGGER logger(free);
  logger.userId = "ADMIN";
  logger.Clear();
  logger.Open();
  logger.Add("on free tables");
  logger.PrintListing();
  EXPECT_EQ(PrintedMessages(), std::vector<std::string>{"on free tables"});
}

// The failure's text as the database gives it.
std::string DatabaseMessage(db::Connection& connection, const std::string& sql) {
  db::Query query(connection, "adsqryLog");
  query.sql.Add(sql);
  query.ParamByName("userid").SetText("ADMIN");
  try {
    // SELECT statements are opened and others executed, each with the same USERID parameter the
    // logger binds.
    sql.starts_with("SELECT") ? query.Open() : static_cast<void>(query.ExecSQL());
  } catch (const db::DbError& error) {
    return error.what();
  }
  // Sentinel text that the test asserts against, so a statement that unexpectedly succeeds fails
  // the test.
  return "no failure";
}

class ErrorLogWithoutTable : public ErrorLog {
 protected:
  // The database is built without ERRORLOG, so every logger statement fails.
  void SetUp() override { OpenDatabase(false, "ERRORLOG"); }
};

TEST_F(ErrorLogWithoutTable, OpenAndClearFailuresBecomePlainErrorsWithTheSameMessage) {
  TDataModule_LOGGER logger(connection_);
  logger.userId = "ADMIN";
  const std::string openMessage =
      DatabaseMessage(connection_, "SELECT * from ERRORLOG WHERE USERID=:USERID");
  const std::string clearMessage =
      DatabaseMessage(connection_, "delete from ERRORLOG WHERE USERID=:USERID");
  ASSERT_NE(openMessage, "no failure");
  ASSERT_NE(clearMessage, "no failure");
  // Both Open and Clear are run in turn. DbError is caught first so that an unchanged database
  // error is told apart from the plain runtime_error expected, which must carry the database's
  // text for the same statement.
  for (bool open : {true, false}) {
    try {
      open ? static_cast<void>(logger.Open()) : logger.Clear();
      FAIL() << "no error";
    } catch (const db::DbError&) {
      FAIL() << "the database error came through unchanged";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), open ? openMessage : clearMessage);
    }
  }
}

}  // namespace
}  // namespace payslip::data
