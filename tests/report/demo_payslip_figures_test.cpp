// The payslips of the demo database printed through the report: each page's
// salary block and totals agree with the payroll headers.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/progress_window.h"
#include "demo/demo_database.h"
#include "lines/line_build.h"
#include "platform/db/connection.h"
#include "slip_figures_fixture.h"
#include "support/temp_dir.h"
#include "util/number_format.h"

namespace payslip::slip {
namespace {

// Commas are erased so a printed "3,000.00" parses as 3000.00.
Money Amount(std::string text) {
  std::erase(text, ',');
  return Money::Parse(text);
}

// Nett pay of the period's end-month cycle per employee: what the payslip pays,
// the mid-month advance of a "Mid && End Month" payslip set apart.
std::map<std::string, Money> NettPay(db::Connection& connection) {
  // Only cycle E rows of period 202406 are summed, so a mid-month M row never counts; several E
  // rows of one employee add up.
  db::Query query(connection, "nett");
  query.sql.Add(
      "SELECT EMPCODE, SUM(NETT_WAGE) AS NETT FROM P_HTRX WHERE PERIOD = '202406' AND "
      "CYCLE = 'E' GROUP BY EMPCODE");
  data::EnableTablePassword(query);
  query.Open();
  std::map<std::string, Money> nett;
  for (; !query.Eof(); query.Next()) {
    nett[query.FieldByName("EMPCODE").AsText()] = query.FieldByName("NETT").AsMoney();
  }
  return nett;
}

// The parameter is the cycle index; it sets both the line build and the print options, keeping the
// two in step.
class DemoPayslipFigures : public ::testing::TestWithParam<int> {};

TEST_P(DemoPayslipFigures, TotalsAndNettPayAgreeWithThePayrollHeaders) {
  const bool midAndEnd = GetParam() == payroll::kCycleMidAndEnd;
  payslip::testing::TempDir dir;
  demo::DemoOptions demo;
  demo.path = dir.File("demo");
  demo.employees = 120;
  demo::CreateDemoDatabase(demo);
  db::Connection connection;
  connection.connectPath = demo.path;
  connection.Open();
  ui::ScriptedUi ui;
  ui::ScopedUi scopedUi(ui);
  data::TFormMsg progress;
  lines::LineBuildOptions build;
  build.userId = "ADMIN";
  build.cycles = payroll::CycleChoice::FromIndex(GetParam(), "E");
  build.printMidMonthAdvance = midAndEnd;
  build.sortIndex = 8;  // no employee range
  lines::BuildPayslipLines(connection, build, true, "202406");

  host::CallContext context;
  context.userId = "ADMIN";
  context.period = "202406";
  context.payrollYear = "2024";
  context.cycleCode = "E";
  context.companyId = "DEMO";
  context.payrollKind = "DEMO";
  PayslipPrintOptions options;
  options.payPeriodIndex = GetParam();
  options.payPeriodText = midAndEnd ? "Mid && End Month" : "End Month";
  options.selectedCycle = midAndEnd ? "M,E" : "E";
  options.printMidMonthAdvance = midAndEnd;
  options.printYtd = true;
  options.printSdf = true;
  options.printFwl = true;
  options.printWorkingDays = true;
  options.printAnnualLeave = true;
  options.printSickLeave = true;
  options.giroDate = D(2024, 6, 28);
  TFormPayslip form(connection, context, options);
  form.ApplyDialogLayout();
  form.ApplyCpfWageLayout();
  // Layout first, then the run queries, then the print: PrintReport renders the whole report into
  // a text dump that the checks below search by component name.
  SlipFigures::OpenRunQueries(form);
  const std::string dump = SlipFigures::PrintReport(form);

  // Each list holds one printed text per payslip in print order, so index i of all four lists
  // refers to the same page.
  const std::vector<std::string> employees = SlipFigures::Printed(dump, "ppDBText8");
  const std::vector<std::string> nettTexts = SlipFigures::Printed(dump, "ppLabelNETT_CURR");
  const std::vector<std::string> earnings = SlipFigures::Printed(dump, "ppDBCalc1");
  const std::vector<std::string> deductions = SlipFigures::Printed(dump, "ppDBCalc2");
  ASSERT_GT(employees.size(), 100u);
  ASSERT_EQ(form.ppReport1.PageCount(), static_cast<int>(employees.size()));
  ASSERT_EQ(nettTexts.size(), employees.size());
  ASSERT_EQ(earnings.size(), employees.size());
  ASSERT_EQ(deductions.size(), employees.size());
  const std::map<std::string, Money> nett = NettPay(connection);
  for (std::size_t i = 0; i < employees.size(); ++i) {
    // at throws if a printed employee has no end-month header row, which fails the test rather
    // than comparing against zero.
    const Money expected = nett.at(employees[i]);
    // The nett label uses the "#,###0.00" pattern, so 3000 is expected as "3,000.00".
    EXPECT_EQ(nettTexts[i], util::FormatFloat("#,###0.00", expected)) << employees[i];
    // Earnings and deductions are added, not subtracted, so the deductions total is expected to
    // print with a minus sign: "3,200.00" and "-200.00" give 3000.00.
    EXPECT_EQ(Amount(earnings[i]) + Amount(deductions[i]), expected) << employees[i];
  }
  EXPECT_EQ(SlipFigures::Printed(dump, "plbl2").front(), "WORKING DAYS");
  // Only the first page is read; the GIRO date 28 June 2024 prints as day, capital short month and
  // year after ": ".
  EXPECT_EQ(SlipFigures::Printed(dump, "plblPAYDATE").front(), ": 28/JUN/2024");
  // No message box may be shown during the run, such as a bank amount tally message.
  EXPECT_TRUE(ui.Texts(ui::ScriptedUi::Kind::kMessage).empty());
}

INSTANTIATE_TEST_SUITE_P(Cycles, DemoPayslipFigures,
                         ::testing::Values(payroll::kCycleEndMonth, payroll::kCycleMidAndEnd));

}  // namespace
}  // namespace payslip::slip
