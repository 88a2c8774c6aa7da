/*
 * Checks OperationAudit, which writes one AUDITDET row per call from an AuditContext, an operation
 * text, an employee code and a clock, and can run a flush callback tied to a server type. The
 * fixture builds free tables by default, where the audit table must be opened with the table
 * password, and OpenAudit opens it that way. The tests read the row back through a second table
 * and check that calls in one second are numbered. They also check that long texts are cut, that
 * only a Local server type runs the flush, and that database errors pass through.
 */
#include "data/operation_audit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payroll/payroll_tables.h"
#include "payroll/table_password.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/table.h"
#include "platform/os/clock.h"
#include "support/temp_dir.h"

namespace payslip::data {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

// The fixed moment read by every audit call, so DATE and TIME are known: 2024-06-28 and 14:05:09.
const os::LocalDateTime kMoment{Date(year(2024), month(6), day(28)), TimeOfDay{14, 5, 9}};
// User, period and cycle, stored as USERID, PERIOD and CYCLE.
const AuditContext kContext{"ADMIN", "202406", "E"};

class OperationAuditTest : public ::testing::Test {
 protected:
  // A fresh database: free tables in a folder (AUDITDET then needs the table
  // password) or a data dictionary.
  void OpenDatabase(bool freeTables) {
    const std::string path = freeTables ? dir_.File("data") : dir_.File("t.add");
    db::CreateDatabase(path, payroll::PayrollTables(), std::string(payroll::kTablePassword), false);
    connection_.connectPath = path;
    connection_.Open();
  }
  void SetUp() override { OpenDatabase(true); }

  // The audit table as the payslip dialog opens it.
  void OpenAudit() {
    // Opened here by the .ADT name, while the check table below opens plain AUDITDET.
    audit_.tableName = "AUDITDET.ADT";
    audit_.EnableEncryption(std::string(payroll::kTablePassword));
    audit_.Open();
  }

  payslip::testing::TempDir dir_;
  db::Connection connection_;
  db::Table audit_{connection_, "TableAuditHD"};
  os::FixedClock clock_{kMoment};
};

TEST_F(OperationAuditTest, WritesOneRowWithTheCallsValues) {
  OpenAudit();
  int flushes = 0;
  // The last argument pairs a server type with a callback; here the callback counts its calls.
  OperationAudit(audit_, kContext, "Clear Internet Pay Advice From Code :0001 To Code : 0100", "",
                 clock_, {"Local", [&] { ++flushes; }});
  db::Table check(connection_, "Check");
  check.tableName = "AUDITDET";
  check.EnableEncryption(std::string(payroll::kTablePassword));
  check.Open();
  ASSERT_EQ(check.RecordCount(), 1);
  EXPECT_EQ(check.FieldByName("USERID").AsText(), "ADMIN");
  EXPECT_EQ(check.FieldByName("DATE").AsText(), "2024-06-28");
  EXPECT_EQ(check.FieldByName("TIME").AsText(), "14:05:09");
  // TRNNO is only checked to be positive; how it is assigned is left to OperationAudit.
  EXPECT_GT(check.FieldByName("TRNNO").AsInteger(), 0);
  // An empty employee argument stores an empty EMPCODE.
  EXPECT_EQ(check.FieldByName("EMPCODE").AsText(), "");
  EXPECT_EQ(check.FieldByName("OPERATION").AsText(),
            "Clear Internet Pay Advice From Code :0001 To Code : 0100");
  EXPECT_EQ(check.FieldByName("PERIOD").AsText(), "202406");
  EXPECT_EQ(check.FieldByName("CYCLE").AsText(), "E");
  EXPECT_EQ(flushes, 1);
}

TEST_F(OperationAuditTest, RowsOfTheSameSecondAreNumbered) {
  OpenAudit();
  // Both calls use the same fixed second and still add two rows, so identical date and time do not
  // clash.
  OperationAudit(audit_, kContext, "Generate payslip completed. Total count : 12.00", "", clock_);
  OperationAudit(audit_, kContext, "Delete Resignee data.", "E0001", clock_);
  EXPECT_EQ(audit_.RecordCount(), 2);
}

TEST_F(OperationAuditTest, LongOperationTextsAreCutToTheColumn) {
  OpenAudit();
  const std::string text =
      "Generate Internet Pay Advice From Code :ABCDEFGHIJKL To Code : MNOPQRSTUVWX";
  OperationAudit(audit_, kContext, text, "", clock_);
  audit_.First();
  // The text is 75 characters long and only its first 60 are stored.
  EXPECT_EQ(audit_.FieldByName("OPERATION").AsText(), text.substr(0, 60));
}

struct FlushCase {
  const char* serverType;
  int flushes;
};

TEST_F(OperationAuditTest, OnlyALocalServerIsFlushed) {
  OpenAudit();
  // Each server type is a separate audit call, so three rows result while only Local runs the
  // callback.
  for (const FlushCase& c :
       {FlushCase{"Local", 1}, FlushCase{"Remote", 0}, FlushCase{"Internet", 0}}) {
    int flushes = 0;
    OperationAudit(audit_, kContext, "Delete Resignee data.", "", clock_,
                   {c.serverType, [&] { ++flushes; }});
    EXPECT_EQ(flushes, c.flushes) << c.serverType;
  }
  EXPECT_EQ(audit_.RecordCount(), 3);
}

TEST_F(OperationAuditTest, TheConnectionsOwnFlushIsLocal) {
  OpenAudit();
  // ConnectionFlush describes the test connection as Local, and an audit call without a flush
  // argument succeeds.
  EXPECT_EQ(ConnectionFlush(connection_).serverType, "Local");
  EXPECT_NO_THROW(OperationAudit(audit_, kContext, "Delete Resignee data.", "", clock_));
}

TEST_F(OperationAuditTest, OnFreeTablesTheAuditTableNeedsThePassword) {
  audit_.tableName = "AUDITDET.ADT";
  // Without EnableEncryption, either opening or the first read must fail, and the error text must
  // name AUDITDET.
  try {
    audit_.Open();
    audit_.First();
    FAIL() << "opened without the table password";
  } catch (const db::DbError& error) {
    EXPECT_NE(std::string(error.what()).find("AUDITDET"), std::string::npos) << error.what();
  }
}

TEST_F(OperationAuditTest, DatabaseErrorsPassThrough) {
  audit_.tableName = "AUDITDET.ADT";
  // The table is never opened, so the write fails and the DbError reaches the caller.
  EXPECT_THROW(OperationAudit(audit_, kContext, "Delete Resignee data.", "", clock_), db::DbError);
}

// In a data dictionary the same table opens without the password and takes a row.
TEST(OperationAuditDictionary, NeedsNoPassword) {
  payslip::testing::TempDir dir;
  db::CreateDatabase(dir.File("t.add"), payroll::PayrollTables(),
                     std::string(payroll::kTablePassword), false);
  db::Connection connection;
  connection.connectPath = dir.File("t.add");
  connection.Open();
  db::Table audit(connection, "TableAuditHD");
  audit.tableName = "AUDITDET.ADT";
  audit.Open();
  os::FixedClock clock(kMoment);
  OperationAudit(audit, kContext, "Delete Resignee data.", "", clock);
  EXPECT_EQ(audit.RecordCount(), 1);
}

}  // namespace
}  // namespace payslip::data
