#include "platform/db/server_path.h"

#include <gtest/gtest.h>

#include "platform/db/db_error.h"

namespace payslip::db {
namespace {

TEST(ServerPath, ChosenByTheSchemeOnly) {
  EXPECT_TRUE(IsServerPath("postgresql://host/payroll"));
  EXPECT_TRUE(IsServerPath("postgres://host/payroll"));
  EXPECT_TRUE(IsServerPath("PostgreSQL:///payroll?host=/tmp"));
  EXPECT_FALSE(IsServerPath("payroll.add"));
  EXPECT_FALSE(IsServerPath("/data/postgresql/"));
  EXPECT_FALSE(IsServerPath("postgresql:"));
}

TEST(ServerPath, TablesParameterChoosesTheKindAndStaysOffTheServer) {
  ServerPath free = ParseServerPath("postgresql:///payroll?host=/tmp&tables=free&user=clerk");
  EXPECT_TRUE(free.freeTables);
  EXPECT_EQ(free.conninfo, "postgresql:///payroll?host=/tmp&user=clerk");
  ServerPath dictionary = ParseServerPath("postgresql:///payroll?tables=dictionary");
  EXPECT_FALSE(dictionary.freeTables);
  EXPECT_EQ(dictionary.conninfo, "postgresql:///payroll");
  EXPECT_THROW(ParseServerPath("postgresql:///payroll?tables=some"), DbError);
}

TEST(ServerPath, ShownWithoutPassword) {
  EXPECT_EQ(ShownServerPath("postgresql://clerk:s3cret@db.example/payroll"),
            "postgresql://clerk@db.example/payroll");
  EXPECT_EQ(ShownServerPath("postgresql://db.example/payroll"), "postgresql://db.example/payroll");
  EXPECT_EQ(WithSearchPath("postgresql:///p", "s1"), "postgresql:///p?options=-csearch_path%3Ds1");
  EXPECT_EQ(WithSearchPath("postgresql:///p?host=/tmp", "s1"),
            "postgresql:///p?host=/tmp&options=-csearch_path%3Ds1");
}

}  // namespace
}  // namespace payslip::db
