/*
 * Tests the remote database helpers: the purge cutoff period, opening an existing remote database
 * while rejecting others, and which client profiles may publish or purge.
 */
#include "remote/remote_database.h"

#include <gtest/gtest.h>

#include "payroll/payroll_tables.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "support/temp_dir.h"

namespace payslip::remote {
namespace {

TEST(PurgeCutoff, EighteenMonthsBefore) {
  // Counting back 18 months, June lands on December two years earlier and July on January of the
  // previous year.
  EXPECT_EQ(PurgeCutoff("202406"), "202212");
  EXPECT_EQ(PurgeCutoff("202401"), "202207");
  EXPECT_EQ(PurgeCutoff("202412"), "202306");
  EXPECT_EQ(PurgeCutoff("202407"), "202301");
}

TEST(OpenRemoteDatabase, AMissingDatabaseIsNeverCreated) {
  testing::TempDir dir;
  const std::string path = dir.File("remote.add");
  db::Connection remote;
  EXPECT_THROW(OpenRemoteDatabase(remote, path), db::DbError);
  // The failed open leaves no file behind.
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(OpenRemoteDatabase, APayrollDatabaseIsNoRemoteOne) {
  testing::TempDir dir;
  const std::string payroll = dir.File("payroll.add");
  // An EMPLOYEE table but no INTPASS.
  db::CreateDatabase(payroll, {{"EMPLOYEE", {{"EMP_NO", db::FieldType::kText, 12}}, {}, false}}, "",
                     false);
  db::Connection remote;
  try {
    OpenRemoteDatabase(remote, payroll);
    FAIL() << "opened";
  } catch (const db::DbError& error) {
    EXPECT_NE(std::string(error.what())
                  .find("is not a remote pay advice database: it has no "
                        "table INTPASS"),
              std::string::npos)
        << error.what();
  }
  // A rejected database leaves the connection closed, and the same connection then opens a proper
  // remote one.
  EXPECT_FALSE(remote.Connected());
  const std::string made = dir.File("remote2.add");
  db::CreateDatabase(made, payroll::RemoteAdviceTables(), "", false);
  OpenRemoteDatabase(remote, made);
  EXPECT_TRUE(remote.Connected());
}

TEST(RemoteProfiles, WhoPublishesAndWhoPurges) {
  data::CustomSettings settings;
  EXPECT_FALSE(IsRemoteProfile(settings));
  // This clientProfile1 value may publish but not purge; the clientProfile value below may do
  // both.
  settings.clientProfile1 = "EPAYSLIP";
  EXPECT_TRUE(IsRemoteProfile(settings));
  EXPECT_FALSE(IsPurgeProfile(settings));
  settings.clientProfile1.clear();
  settings.clientProfile = "TORVALE_NETWORK";
  EXPECT_TRUE(IsRemoteProfile(settings));
  EXPECT_TRUE(IsPurgeProfile(settings));
}

}  // namespace
}  // namespace payslip::remote
