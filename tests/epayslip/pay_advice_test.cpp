/*
 * Tests storing, deleting, clearing and listing pay advice rows in TPAYSLIP, and mapping a pay
 * period's text to its cycle letter. The fixture adds three employees: E1 and E2 are served by
 * ADMIN through EMPSERV and E3 by another user, so a scope for ADMIN leaves E3 out. AddRow inserts
 * bare rows without a PDF, so clearing and listing can be checked alone.
 */
#include "epayslip/pay_advice.h"

#include <gtest/gtest.h>

#include <fstream>

#include "payroll/table_password.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "support/payroll_database.h"

namespace payslip::epayslip {
namespace {

// Two employees of ADMIN, a third of another user.
class PayAdviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* empNo : {"E1", "E2", "E3"}) {
      database_.Insert("EMPLOYEE", {{"EMP_NO", empNo}, {"EMP_NAME", std::string("NAME ") + empNo}});
      database_.Insert("EMPSERV", {{"EMP_NO", empNo},
                                   {"USERID", std::string(empNo) == "E3" ? "OTHER" : "ADMIN"}});
    }
  }

  // The default period matches Scope(), so only rows given another period fall outside it.
  void AddRow(const char* empNo, const char* cycle, const char* period = "202406") {
    database_.Insert("TPAYSLIP", {{"EMPCODE", empNo}, {"PERIOD", period}, {"CYCLE", cycle}});
  }

  // The ADMIN user and period, with the three selection clauses empty.
  PayAdviceScope Scope() { return {"ADMIN", "202406", "", "", ""}; }

  payslip::testing::PayrollDatabase database_;
};

TEST_F(PayAdviceTest, StoringTwiceReplacesThePdfOfTheOneRow) {
  const std::string file = database_.Dir().File("slip.pdf");
  db::Query live(database_.Connection(), "AdsQuerypayslip");
  PayAdviceStore store(live, "ADMIN");
  store.Open();
  std::ofstream(file) << "first";
  // Storing the same employee, period and cycle again replaces the PDF in the existing row, so two
  // stores of E1 and one of E2 leave two rows.
  store.StorePayAdvice("E1", "202406", "E", file, true);
  std::ofstream(file) << "second";
  store.StorePayAdvice("E1", "202406", "E", file, true);
  // With the last argument false, the row is stored without the user.
  store.StorePayAdvice("E2", "202406", "E", file, false);
  EXPECT_EQ(database_.Count("TPAYSLIP"), 2);
  db::Query rows(database_.Connection(), "rows");
  rows.sql.Add("SELECT EMPCODE, USERID, TPAYSLIP FROM TPAYSLIP ORDER BY EMPCODE");
  // The PDF column is encrypted and reads back only with the table password.
  rows.EnableEncryption(std::string(payroll::kTablePassword));
  rows.Open();
  const db::Blob blob = rows.FieldByName("TPAYSLIP").AsBlob();
  // E1 sorts first, and its blob holds the content of the second store.
  EXPECT_EQ(std::string(blob.bytes.begin(), blob.bytes.end()), "second");
  EXPECT_EQ(rows.FieldByName("USERID").AsText(), "ADMIN");
  rows.Next();
  EXPECT_EQ(rows.FieldByName("USERID").AsText(), "");
  store.DeletePayAdvice("E1", "202406", "E");
  EXPECT_EQ(database_.Count("TPAYSLIP"), 1);
}

TEST_F(PayAdviceTest, AFileThatCannotBeReadLeavesTheRowAsItWas) {
  AddRow("E1", "E");
  db::Query live(database_.Connection(), "AdsQuerypayslip");
  PayAdviceStore store(live, "ADMIN");
  // A file that cannot be read throws, and the existing row is not removed.
  EXPECT_ANY_THROW(store.StorePayAdvice("E1", "202406", "E", database_.Dir().File("gone"), true));
  EXPECT_EQ(database_.Count("TPAYSLIP"), 1);
}

TEST_F(PayAdviceTest, ClearCountsTheRowsItDeleted) {
  AddRow("E1", "E");
  AddRow("E1", "M");
  AddRow("E2", "M");  // selected, but nothing of cycle E to delete
  AddRow("E3", "E");  // another user's employee
  AddRow("E1", "E", "202405");
  // Of the five rows only E1's cycle-E row of the period matches: E1 and E2 of cycle M are kept,
  // E3 belongs to another user and the last row is another period. That leaves four rows, and a
  // second clear deletes none.
  EXPECT_EQ(ClearPayAdvice(database_.Connection(), Scope(), "E"), 1);
  EXPECT_EQ(database_.Count("TPAYSLIP"), 4);
  EXPECT_EQ(database_.Count("TPAYSLIP", "CYCLE", "M"), 2);
  EXPECT_EQ(ClearPayAdvice(database_.Connection(), Scope(), "E"), 0);
}

TEST_F(PayAdviceTest, ClearKeepsToTheSelectionClauses) {
  AddRow("E1", "E");
  AddRow("E2", "E");
  PayAdviceScope scope = Scope();
  // The query clause is added to the employee selection, so only E2's row is cleared.
  scope.queryClause = " and EMPLOYEE.EMP_NO='E2'";
  EXPECT_EQ(ClearPayAdvice(database_.Connection(), scope, "E"), 1);
  EXPECT_EQ(database_.Count("TPAYSLIP", "EMPCODE", "E1"), 1);
}

TEST_F(PayAdviceTest, ListShowsOneLinePerStoredRowByName) {
  AddRow("E2", "E");
  AddRow("E1", "M");
  AddRow("E1", "E");
  AddRow("E3", "E");
  db::Query list(database_.Connection(), "list");
  // Only ADMIN's employees appear, one line per stored row, so E3's row is left out.
  OpenPayAdviceList(list, Scope());
  std::vector<std::string> lines;
  for (list.First(); !list.Eof(); list.Next()) {
    lines.push_back(list.FieldByName("EMP_NO").AsText() + " " + list.FieldByName("CYCLE").AsText());
  }
  ASSERT_EQ(lines.size(), 3u);
  // Ordered by name, E2's row comes last after both of E1's rows.
  EXPECT_EQ(lines[2], "E2 E");
}

TEST(CycleOfPayPeriod, MidAndEndMonthClearsTheEndMonthRows) {
  // Text that contains both mid and end month clears the end-month rows, so it maps to E.
  EXPECT_EQ(CycleOfPayPeriod("Mid && End Month"), "E");
  EXPECT_EQ(CycleOfPayPeriod("Mid Month"), "M");
  // The trailing space still maps to B; numbered periods map to D for a claim and to the week's
  // digit for a week.
  EXPECT_EQ(CycleOfPayPeriod("Bonus Period "), "B");
  EXPECT_EQ(CycleOfPayPeriod("Claim2"), "D");
  EXPECT_EQ(CycleOfPayPeriod("Week4"), "4");
}

}  // namespace
}  // namespace payslip::epayslip
