/*
 * Checks the captions and visibility that FillPeriodDates and FillEsppOrDailyDates set on the
 * payslip form: the payslip window, the overtime window, the payment date, and the casual or
 * daily-rated dates. Most tests insert pay group PG1 rows for May and June 2024 and a payslip for
 * E001, then open the form. Each fill method works on the current employee and period, so At must
 * come before every call. Multiple-period tests call the method again after moving to another
 * page.
 */
#include <gtest/gtest.h>

#include "report/form_payslip.h"
#include "slip_figures_fixture.h"

namespace payslip::slip {
namespace {

// Pay group PG1 of June 2024 (semi-monthly dates, overtime a week earlier) and of May.
void PayGroupPeriods(SlipFigures& f) {
  // OT_MID_DATE splits the overtime window the way MID_DATE splits the month for semi-monthly
  // payslips.
  f.Row("PGRP_TRX", {{"PAY_GROUP", "PG1"},
                     {"PERIOD", "202406"},
                     {"START_DATE", "2024-06-01"},
                     {"MID_DATE", "2024-06-15"},
                     {"END_DATE", "2024-06-30"},
                     {"OT_START_DATE", "2024-05-24"},
                     {"OT_MID_DATE", "2024-06-08"},
                     {"OT_END_DATE", "2024-06-23"}});
  // Only multiple-period tests that print a 202405 page read the May row.
  f.Row("PGRP_TRX", {{"PAY_GROUP", "PG1"},
                     {"PERIOD", "202405"},
                     {"START_DATE", "2024-05-01"},
                     {"MID_DATE", "2024-05-15"},
                     {"END_DATE", "2024-05-31"},
                     {"OT_START_DATE", "2024-04-24"},
                     {"OT_MID_DATE", "2024-05-08"},
                     {"OT_END_DATE", "2024-05-23"}});
}

// Gives the employee one payslip line and a header for `period`, so At has a record to move to.
void Payslip(SlipFigures& f, const std::string& empNo, Fields employee = {},
             const std::string& period = "202406") {
  f.Employee(empNo, employee);
  f.Line(empNo, period, "A00", {{"DESC1", "BASIC PAY"}, {"AMT1", "3000"}});
  f.Header(empNo, period, "E", {{"NETT_WAGE", "3000"}});
}

struct DateCase {
  const char* name;
  Fields employee;
  // 0 selects the mid-month half and 1 the end-month half for semi-monthly employees.
  int payPeriodIndex;
  const char* payslip;
  const char* overtime;
};

TEST(PeriodDates, PrintThePayslipAndOvertimeWindows) {
  // Traces: employment from 10 to 20 June clips the payslip window at both ends but the overtime
  // window only at its end. A semi-monthly end month starts the day after MID_DATE 15 and
  // OT_MID_DATE 8. PGX has no period row, so its captions are empty.
  for (const DateCase& c : {
           DateCase{"whole month",
                    {},
                    1,
                    ": 01/JUN/2024 TO 30/JUN/2024",
                    ": 24/MAY/2024 TO 23/JUN/2024"},
           DateCase{"hired and terminated in the month",
                    {{"HIRED_DATE", "2024-06-10"}, {"TERMINATION_DATE", "2024-06-20"}},
                    1,
                    ": 10/JUN/2024 TO 20/JUN/2024",
                    ": 24/MAY/2024 TO 20/JUN/2024"},
           DateCase{"semi-monthly, end month",
                    {{"IS_SEMI_MTH", "T"}},
                    1,
                    ": 16/JUN/2024 TO 30/JUN/2024",
                    ": 09/JUN/2024 TO 23/JUN/2024"},
           DateCase{"semi-monthly, mid month",
                    {{"IS_SEMI_MTH", "T"}},
                    0,
                    ": 01/JUN/2024 TO 15/JUN/2024",
                    ": 24/MAY/2024 TO 08/JUN/2024"},
           DateCase{"no pay group period", {{"PAY_GROUP", "PGX"}}, 1, "", ""},
       }) {
    SCOPED_TRACE(c.name);
    SlipFigures f;
    PayGroupPeriods(f);
    Payslip(f, "E001", c.employee);
    f.options.payPeriodIndex = c.payPeriodIndex;
    f.options.payPeriodText = c.payPeriodIndex == 0 ? "Mid Month" : "End Month";
    f.Open();
    f.At("E001");
    f.form->FillPeriodDates();
    EXPECT_EQ(f.form->plblPAYSLIPDESC->caption, c.payslip);
    EXPECT_EQ(f.form->plblOTDESC->caption, c.overtime);
  }
}

TEST(PeriodDates, ShowFullPrintsThePayslipWindowForOvertime) {
  SlipFigures f;
  PayGroupPeriods(f);
  Payslip(f, "E001", {{"IS_SEMI_MTH", "T"}});
  // SHOW_FULL YES prints the whole-month window in both captions, even for a semi-monthly
  // employee.
  f.Custom("", "PAYSLIP", "SHOW_FULL", "YES");
  f.Open();
  f.At("E001");
  f.form->FillPeriodDates();
  EXPECT_EQ(f.form->plblPAYSLIPDESC->caption, ": 01/JUN/2024 TO 30/JUN/2024");
  EXPECT_EQ(f.form->plblOTDESC->caption, ": 01/JUN/2024 TO 30/JUN/2024");
}

TEST(PeriodDates, FallBackToTheOvertimeGroup) {
  SlipFigures f;
  // PG1 has no overtime dates here, so the overtime window comes from the June row of the OVERTIME
  // group: 21 May to 20 June.
  f.Row("PGRP_TRX", {{"PAY_GROUP", "PG1"},
                     {"PERIOD", "202406"},
                     {"START_DATE", "2024-06-01"},
                     {"END_DATE", "2024-06-30"}});
  f.Row("PGRP_TRX", {{"PAY_GROUP", "OVERTIME"},
                     {"PERIOD", "202406"},
                     {"START_DATE", "2024-05-21"},
                     {"END_DATE", "2024-06-20"}});
  Payslip(f, "E001");
  f.Open();
  f.At("E001");
  f.form->FillPeriodDates();
  EXPECT_EQ(f.form->plblOTDESC->caption, ": 21/MAY/2024 TO 20/JUN/2024");
}

// Multiple-period payslips: each page shows the overtime window of its own month.
TEST(PeriodDates, TakeTheOvertimeWindowFromThePagesOwnPeriod) {
  SlipFigures f;
  PayGroupPeriods(f);
  Payslip(f, "E001", {}, "202405");
  f.Line("E001", "202406", "A00", {{"DESC1", "BASIC PAY"}});
  f.options.multiplePeriod = true;
  f.Open("202405");
  f.At("E001", "202405");
  f.form->FillPeriodDates();
  EXPECT_EQ(f.form->plblPAYSLIPDESC->caption, ": 01/MAY/2024 TO 31/MAY/2024");
  EXPECT_EQ(f.form->plblOTDESC->caption, ": 24/APR/2024 TO 23/MAY/2024");
  // Moving to the 202406 page and filling again switches to June's overtime window.
  f.At("E001", "202406");
  f.form->FillPeriodDates();
  EXPECT_EQ(f.form->plblOTDESC->caption, ": 24/MAY/2024 TO 23/JUN/2024");
}

TEST(PeriodDates, PrintTheGiroDateAsPaymentDate) {
  for (const bool giro : {true, false}) {
    SlipFigures f;
    PayGroupPeriods(f);
    Payslip(f, "E001");
    // Without a GIRO date, both the date and the PAYMENT DATE caption set just before are blanked.
    if (giro) f.options.giroDate = D(2024, 6, 28);
    f.Open();
    f.At("E001");
    f.form->plblPAYMENTDATE->caption = "PAYMENT DATE ";
    f.form->FillPeriodDates();
    EXPECT_EQ(f.form->plblPAYDATE->caption, giro ? ": 28/JUN/2024" : "");
    EXPECT_EQ(f.form->plblPAYMENTDATE->caption, giro ? "PAYMENT DATE " : "");
  }
}

TEST(PeriodDates, ShowTheOvertimePeriodAsTheOptionsSay) {
  struct Case {
    bool print;
    const char* payType;
    bool oldPayslip;
    bool shown;
  };
  // Shown only when the option is on, the pay type is S and OLD_PAYSLIP is not Y. Pay type SE
  // hides it.
  for (const Case& c : {
           Case{true, "S", false, true},
           Case{true, "SE", false, false},
           Case{false, "S", false, false},
           Case{true, "S", true, false},
       }) {
    SlipFigures f;
    PayGroupPeriods(f);
    Payslip(f, "E001", {{"PAY_TYPE", c.payType}});
    if (c.oldPayslip) f.Custom("", "PAYROLL", "OLD_PAYSLIP", "Y");
    f.options.printOvertimePeriod = c.print;
    f.Open();
    f.At("E001");
    // Marked labels keep what creation set: hidden.
    if (!c.oldPayslip) f.form->plblOTDESC->visible = !c.shown;
    f.form->FillPeriodDates();
    EXPECT_EQ(f.form->plblOTDESC->visible, c.shown) << c.payType << c.print << c.oldPayslip;
    EXPECT_EQ(f.form->plblOTPERIOD->visible, c.shown) << c.payType << c.print << c.oldPayslip;
  }
}

TEST(PeriodDates, PrintTheWeekOfAWeeklyPayslip) {
  SlipFigures f;
  PayGroupPeriods(f);
  // Two WEEKLY rows whose TOTAL is the week number: week 2 runs 8 to 14 June and week 3 runs 15 to
  // 21 June.
  for (const char* week : {"2", "3"}) {
    f.Row("PGRP_TRX", {{"PAY_GROUP", "WEEKLY"},
                       {"PERIOD", "202406"},
                       {"TOTAL", week},
                       {"START_DATE", std::string("2024-06-") + (week[0] == '2' ? "08" : "15")},
                       {"END_DATE", std::string("2024-06-") + (week[0] == '2' ? "14" : "21")}});
  }
  Payslip(f, "E001", {{"PAY_TYPE", "HRW"}});
  Payslip(f, "E002", {{"PAY_TYPE", "S"}});
  // Selected cycle 3 picks the TOTAL 3 row for the HRW employee. E002, of pay type S, keeps the
  // monthly window.
  f.options.payPeriodIndex = 7;
  f.options.payPeriodText = "Week3";
  f.options.selectedCycle = "3";
  f.Open();
  f.At("E001");
  f.form->FillPeriodDates();
  EXPECT_EQ(f.form->plblPAYSLIPDESC->caption, ": 15/JUN/2024 TO 21/JUN/2024");
  EXPECT_FALSE(f.form->plblOTDESC->visible);
  f.At("E002");
  f.form->FillPeriodDates();
  EXPECT_EQ(f.form->plblPAYSLIPDESC->caption, ": 01/JUN/2024 TO 30/JUN/2024");
}

TEST(PeriodDates, PrintTheCasualPaymentDates) {
  SlipFigures f;
  PayGroupPeriods(f);
  Payslip(f, "E001");
  // A CASUAL payroll takes the payslip window from the options' payment dates and hides both
  // overtime labels.
  f.context.payrollKind = "CASUAL";
  f.options.casualPaymentFrom = D(2024, 6, 3);
  f.options.casualPaymentTo = D(2024, 6, 9);
  f.Open();
  f.At("E001");
  f.form->FillPeriodDates();
  EXPECT_EQ(f.form->plblPAYSLIPDESC->caption, ": 03/JUN/2024 TO 09/JUN/2024");
  EXPECT_FALSE(f.form->plblOTDESC->visible);
  EXPECT_FALSE(f.form->plblOTPERIOD->visible);
}

TEST(PeriodDates, PrintTheDailyRatedPeriodsForTheZornProfile) {
  SlipFigures f;
  PayGroupPeriods(f);
  Payslip(f, "E001");
  Payslip(f, "E002");
  // The two DAILY rows are inserted out of order. The caption spans the earliest start, 3 June, to
  // the latest end, 28 June, in dd/mm/yyyy form.
  f.Row("DAILY", {{"EMPCODE", "E001"},
                  {"PERIOD", "202406"},
                  {"START_DATE", "2024-06-17"},
                  {"END_DATE", "2024-06-28"}});
  f.Row("DAILY", {{"EMPCODE", "E001"},
                  {"PERIOD", "202406"},
                  {"START_DATE", "2024-06-03"},
                  {"END_DATE", "2024-06-07"}});
  // Under ZORN, E001 has DAILY rows and gets the invoice date and licence labels in place of the
  // payslip window. E002 has none and keeps the usual labels.
  f.context.clientProfile1 = "ZORN";
  f.Open();
  f.At("E001");
  f.form->FillEsppOrDailyDates();
  EXPECT_TRUE(f.form->ppLabelInvoiceDate->visible);
  EXPECT_TRUE(f.form->ppLabelEmpLicense->visible);
  EXPECT_FALSE(f.form->plblPAYSLIPDESC->visible);
  EXPECT_EQ(f.form->ppLabelInvoiceDate->caption, "Start Date: 03/06/2024 , End Date: 28/06/2024");
  f.At("E002");
  f.form->FillEsppOrDailyDates();
  EXPECT_FALSE(f.form->ppLabelInvoiceDate->visible);
  EXPECT_TRUE(f.form->plblPAYSLIPDESC->visible);
  EXPECT_TRUE(f.form->plblOTDESC->visible);
}

TEST(PeriodDates, HideTheDailyRatedLinesForOtherProfiles) {
  SlipFigures f;
  PayGroupPeriods(f);
  Payslip(f, "E001");
  f.Open();
  f.At("E001");
  // Both labels are forced visible first, so the test shows the fill method hiding them outside
  // ZORN.
  f.form->ppLabelInvoiceDate->visible = true;
  f.form->ppLabelEmpLicense->visible = true;
  f.form->FillEsppOrDailyDates();
  EXPECT_FALSE(f.form->ppLabelInvoiceDate->visible);
  EXPECT_FALSE(f.form->ppLabelEmpLicense->visible);
}

}  // namespace
}  // namespace payslip::slip
