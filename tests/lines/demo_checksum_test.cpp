// A build over the demo database: every employee's lines add up to the nett wage.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/progress_window.h"
#include "demo/demo_database.h"
#include "lines/line_build.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/scripted_ui.h"
#include "support/temp_dir.h"

namespace payslip::lines {
namespace {

// Runs one grouped query and maps column EMP to AMOUNT; a repeated EMP would keep only the last
// row's amount, so the SQL groups by employee.
std::map<std::string, Money> Sums(db::Connection& connection, const std::string& sql) {
  db::Query query(connection, "sums");
  query.sql.SetText(sql);
  query.EnableEncryption("KWELD7384");
  query.Open();
  std::map<std::string, Money> sums;
  // A plain loop over rows until Eof, calling Next after each read.
  for (; !query.Eof(); query.Next()) {
    sums[query.FieldByName("EMP").AsText()] = query.FieldByName("AMOUNT").AsMoney();
  }
  return sums;
}

class DemoChecksum : public ::testing::TestWithParam<int> {};

// Builds a 300-employee demo database in a temporary directory, builds period 202406 for ADMIN,
// and checks each payslip's total against the summed nett wage of the cycles built.
TEST_P(DemoChecksum, LinesAddUpToTheNettWage) {
  testing::TempDir dir;
  demo::DemoOptions demo;
  demo.path = dir.File("demo");
  demo.employees = 300;
  demo::CreateDemoDatabase(demo);
  db::Connection connection;
  connection.connectPath = demo.path;
  connection.Open();
  ui::ScriptedUi ui;
  // The scripted UI collects any messages the build shows, so the final check can require that
  // none appeared.
  ui::ScopedUi scopedUi(ui);
  data::TFormMsg progress;

  LineBuildOptions options;
  options.userId = "ADMIN";
  options.cycles = payroll::CycleChoice::FromIndex(GetParam(), "E");
  options.sortIndex = 8;
  BuildPayslipLines(connection, options, true, "202406");

  // Nett wage is summed over the same cycles the build was given, for example both M and E for the
  // mid-and-end choice.
  const std::string cycles = GetParam() == payroll::kCycleMidAndEnd ? "('M','E')" : "('E')";
  const auto nett = Sums(connection,
                         "SELECT P_HTRX.EMPCODE AS EMP, SUM(NETT_WAGE) AS AMOUNT FROM P_HTRX, "
                         "EMPSERV WHERE P_HTRX.EMPCODE = EMPSERV.EMP_NO AND EMPSERV.USERID = "
                         "'ADMIN' AND PERIOD = '202406' AND CYCLE IN " +
                             cycles + " GROUP BY P_HTRX.EMPCODE");
  // Earnings less benefits, plus the signed deductions less benefit deductions.
  std::map<std::string, Money> lines;
  db::Query query(connection, "lines");
  query.sql.Add("SELECT EMP_NO,AMT1,AMT2,AMT7,AMT8 FROM PAYSLIP WHERE USERID = 'ADMIN'");
  query.EnableEncryption("KWELD7384");
  query.Open();
  for (; !query.Eof(); query.Next()) {
    auto amount = [&](const char* name) { return query.FieldByName(name).AsMoney(); };
    // Summed over every line of the payslip: a line with AMT1 3000 and AMT2 -600 and no benefits
    // adds 2400.
    lines[query.FieldByName("EMP_NO").AsText()] +=
        amount("AMT1") - amount("AMT7") + amount("AMT2") - amount("AMT8");
  }
  // Most of the 300 demo employees must have payslips, so the comparison covers real data.
  ASSERT_GT(lines.size(), 250u);
  int checked = 0;
  for (const auto& [employee, amount] : nett) {
    // Employees without any activity in the period have no payslip.
    if (!lines.contains(employee)) continue;
    // Compared as two-decimal text, so rounding below a cent does not cause a mismatch.
    EXPECT_EQ(lines.at(employee).ToText(2), amount.ToText(2)) << employee;
    ++checked;
  }
  // Every employee with a payslip must have had a nett-wage row, or checked falls short of the
  // count.
  EXPECT_EQ(checked, static_cast<int>(lines.size()));
  EXPECT_TRUE(ui.Texts(ui::ScriptedUi::Kind::kMessage).empty());
}

INSTANTIATE_TEST_SUITE_P(Cycles, DemoChecksum,
                         ::testing::Values(payroll::kCycleEndMonth, payroll::kCycleMidAndEnd));

}  // namespace
}  // namespace payslip::lines
