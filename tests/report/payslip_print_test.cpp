/*
 * Prints the payslip form for two employees of June 2024 to a text dump. The tests then check the
 * dump's page, band and component entries and how often warnings are shown. The fixture inserts
 * the department, the employees and two PAYSLIP lines for each. Print opens the lines, pins the
 * clock and returns the dump as one string. Each printed component appears as a tab-separated line
 * of page number, band, component name and text, so Has with tab-delimited pieces pins where a
 * text printed.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/os/clock.h"
#include "platform/report/text_dump_device.h"
#include "report/form_fixture.h"

namespace payslip::slip {
namespace {

using testing::PayslipFormTest;

// Two employees of June 2024 with two payslip lines each, printed through the
// text dump.
class PayslipPrintTest : public PayslipFormTest {
 protected:
  // Both employees share department FIN, so the header prints "Finance". NRIC and MSO printing are
  // switched on for the masking and MSO checks.
  PayslipPrintTest() {
    db_.Insert("CODE", {{"CATEGORY", "DEP"}, {"CODE", "FIN"}, {"DESC", "Finance"}});
    AddEmployee({{"EMP_NO", "E1"}, {"EMP_NAME", "TAN AH KOW"}, {"NEW_IC", "S1234567A"}},
                {{"DEPARTMENT", "FIN"}});
    AddEmployee({{"EMP_NO", "E2"}, {"EMP_NAME", "SITI BINTE ALI"}, {"NEW_IC", "G7654321X"}},
                {{"DEPARTMENT", "FIN"}});
    for (const char* emp : {"E1", "E2"}) {
      db_.Insert("PAYSLIP", {{"USERID", "ADMIN"},
                             {"PERIOD", "202406"},
                             {"CYCLE", "E"},
                             {"EMP_NO", emp},
                             {"PRTLINE", "00001"},
                             {"DESC1", "BASIC PAY"},
                             {"DAYS", "26.00"},
                             {"AMT1", "3000"},
                             {"DESC2", "EMPLOYEE CPF"},
                             {"AMT2", "-600"}});
      db_.Insert("PAYSLIP", {{"USERID", "ADMIN"},
                             {"PERIOD", "202406"},
                             {"CYCLE", "E"},
                             {"EMP_NO", emp},
                             {"PRTLINE", "00002"},
                             {"DESC1", "TRANSPORT"},
                             {"AMT1", "200.5"}});
    }
    options_.printNric = true;
    options_.printMso = true;
  }

  std::string Print(TFormPayslip& form) {
    OpenLines(form);
    std::ostringstream out;
    report::TextDumpDevice dump(out);
    // A fixed clock of 28 June 2024, 09:00, keeps any printed date or time identical on every run.
    form.ppReport1.clock = &clock_;
    form.ppReport1.PrintToDevice(dump);
    return out.str();
  }

  os::FixedClock clock_{
      {Date{std::chrono::year{2024}, std::chrono::month{6}, std::chrono::day{28}}, {9, 0, 0}}};
};

// True when `piece` occurs anywhere in the dump.
bool Has(const std::string& dump, const std::string& piece) {
  return dump.find(piece) != std::string::npos;
}

TEST_F(PayslipPrintTest, OnePagePerEmployeeWithHeaderLinesAndTotals) {
  auto form = MakeForm();
  form->ApplyDialogLayout();
  form->ApplyCpfWageLayout();
  std::string dump = Print(*form);
  // One page per employee, so two employees give two pages.
  EXPECT_EQ(form->ppReport1.PageCount(), 2) << dump;
  EXPECT_TRUE(Has(dump, "1\tppHeaderBand2\tppLabelTitle\t")) << dump;
  EXPECT_TRUE(Has(dump, "\tPAYSLIP ADVICE\n"));
  EXPECT_TRUE(Has(dump, "\tppLabelPERIODMSG\t")) << dump;
  EXPECT_TRUE(Has(dump, "\tJUNE 2024\n"));
  EXPECT_TRUE(Has(dump, "\tppLabel9\t")) << dump;
  EXPECT_TRUE(Has(dump, "\tACME PTE LTD\n"));
  EXPECT_TRUE(Has(dump, "1\tppHeaderBand2\tppDBText6\t"));
  EXPECT_TRUE(Has(dump, "\tTAN AH KOW\n"));
  EXPECT_TRUE(Has(dump, "2\tppHeaderBand2\tppDBText6\t"));
  EXPECT_TRUE(Has(dump, "\tSITI BINTE ALI\n"));
  // The NRIC prints with all but its last four characters masked: S1234567A becomes *****567A.
  EXPECT_TRUE(Has(dump, "\t*****567A\n"));
  EXPECT_TRUE(Has(dump, "\tppDBTextDEPT\t"));
  EXPECT_TRUE(Has(dump, "\tFinance\n"));
  EXPECT_TRUE(Has(dump, "\tEND-JUN 2024"));
  EXPECT_TRUE(Has(dump, "1\tppDetailBand2\tppDBText2\t"));
  EXPECT_TRUE(Has(dump, "\tBASIC PAY\n"));
  EXPECT_TRUE(Has(dump, "\tppDBTextDAYS\t"));
  EXPECT_TRUE(Has(dump, "\t26.00\n"));
  EXPECT_TRUE(Has(dump, "\tppFooterBand2\tppLabelFooter\t"));
  EXPECT_TRUE(Has(dump, "1\tppGroupFooterBand2\tplblEARNING1\t"));
}

TEST_F(PayslipPrintTest, MissingMsoRowIsReportedOncePerEmployee) {
  auto form = MakeForm();
  // Replaces the MSO source with one row for E9 only, so neither E1 nor E2 finds an MSO value.
  form->AdsQueryHTRX.sql.Add("SELECT 'E9' AS EMPCODE, '202406' AS PERIOD, 1 AS MSO");
  form->AdsQueryHTRX.Open();
  Print(*form);
  // Printing from the preview generates the report again.
  Print(*form);
  // Two prints still leave exactly one message per employee, so a message already shown is not
  // raised again.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Unable to locate Employee#E1 Field [MSO] ",
                                                  "Unable to locate Employee#E2 Field [MSO] "}));
}

TEST_F(PayslipPrintTest, GroupMessageShowsOnceEvenWhenAHandlerRunsAgain) {
  auto form = MakeForm();
  OpenLines(*form);
  // The report's BeforePrint and the first group's footer both ask.
  // The report's BeforePrint may run on the last record, before the groups print.
  form->AdsQueryEmp.Last();
  form->ShowGroupMessage("Employee#E2 Bank amount not tally! NBANKAMT :0.00");
  form->AdsQueryEmp.First();
  form->ShowGroupMessage("Employee#E1 Bank amount not tally! NBANKAMT :0.00");
  // The repeated E1 call and the later E2 call add nothing: each text is shown once, in the order
  // first seen.
  form->ShowGroupMessage("Employee#E1 Bank amount not tally! NBANKAMT :0.00");
  form->AdsQueryEmp.Last();
  form->ShowGroupMessage("Employee#E2 Bank amount not tally! NBANKAMT :0.00");
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"Employee#E2 Bank amount not tally! NBANKAMT :0.00",
                                      "Employee#E1 Bank amount not tally! NBANKAMT :0.00"}));
}

}  // namespace
}  // namespace payslip::slip
