/*
 * Checks printed payslip totals and the MSO label through the SlipFigures fixture. Rows are
 * inserted and the form opened. Then a full print is dumped and read by label name, or a label's
 * text handler is called at a chosen employee and period.
 */
#include <gtest/gtest.h>

#include "report/form_payslip.h"
#include "slip_figures_fixture.h"

namespace payslip::slip {
namespace {

// Benefit lines repeat their amount in AMT7 (AMT8): the printed totals count it once
// and add up to the nett pay.
TEST(PayslipTotals, CountBenefitsOnce) {
  SlipFigures f;
  f.Employee("E001");
  f.Line("E001", "202406", "A00",
         {{"DESC1", "BASIC PAY"}, {"AMT1", "3000"}, {"DESC2", "LOAN"}, {"AMT2", "-200"}});
  f.Line("E001", "202406", "J99",
         {{"DESC1", "CAR BENEFIT"},
          {"AMT1", "100"},
          {"AMT7", "100"},
          {"DESC2", "CAR BENEFIT"},
          {"AMT2", "-100"},
          {"AMT8", "-100"}});
  f.Line("E001", "202406", "J01", {{"DESC1", "TRANSPORT"}, {"AMT1", "50.125"}});
  f.Header("E001", "202406", "E", {{"NETT_WAGE", "2850.125"}});
  f.Open();
  const std::string dump = f.Print();
  // Earnings are 3000 + 50.125 = 3,050.13 and deductions -200.00, with the car benefit pair
  // counted in neither. 3050.125 - 200 = 2850.125 matches NETT_WAGE.
  EXPECT_EQ(SlipFigures::Printed(dump, "ppDBCalc1"), std::vector<std::string>{"3,050.13"});
  EXPECT_EQ(SlipFigures::Printed(dump, "ppDBCalc2"), std::vector<std::string>{"-200.00"});
  EXPECT_EQ(SlipFigures::Printed(dump, "ppLabelNETT_CURR"), std::vector<std::string>{"2,850.13"});
}

TEST(PayslipMso, ComesFromThePagesOwnPeriod) {
  SlipFigures f;
  f.Employee("E001");
  f.Line("E001", "202405", "A00", {{"DESC1", "BASIC PAY"}});
  f.Line("E001", "202406", "A00", {{"DESC1", "BASIC PAY"}});
  f.Header("E001", "202405", "E", {{"ANLV_BAL", "7.5"}});
  f.Header("E001", "202406", "E", {{"ANLV_BAL", "6"}});
  // In multiple-period mode the form opens from 202405. At picks each page, and the MSO text reads
  // that period's ANLV_BAL, so 7.5 prints as 7.50.
  f.options.multiplePeriod = true;
  f.Open("202405");
  f.At("E001", "202405");
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelMSOGetText), " MSO : 7.50");
  f.At("E001", "202406");
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelMSOGetText), " MSO : 6.00");
}

}  // namespace
}  // namespace payslip::slip
