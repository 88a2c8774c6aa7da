/*
 * Tests the amount and caption handlers of TFormPayslip against a database seeded by SlipFigures.
 * Each test adds employees, lines, headers and pay-code rows, sets options, then calls Open and
 * moves to an employee with At before reading a handler's text through f.Text. Handler is a
 * pointer to a member taking std::string&, so tables of handlers can be looped over with one
 * expected text each. Tests with layout pay codes call FillPayCodeSums after At and before reading
 * the rows those codes replace.
 */
#include <gtest/gtest.h>

#include "report/form_payslip.h"
#include "slip_figures_fixture.h"

namespace payslip::slip {
namespace {

using Handler = void (TFormPayslip::*)(std::string&);

// E001: June 2024 with earlier months of the year; E002: no June header.
void TwoEmployees(SlipFigures& f) {
  // E001 gets May and June headers, so its year-to-date texts differ from its current ones.
  f.Employee("E001");
  f.Employee("E002");
  f.Line("E001", "202406", "A00", {{"DESC1", "BASIC PAY"}, {"AMT1", "3000"}});
  f.Line("E002", "202406", "A00", {{"DESC1", "BASIC PAY"}, {"AMT1", "1000"}});
  // The same May header is reused for both employees. Its figures make the year sums checkable;
  // for example, nett is 2,400 + 1,234,567.50 = 1,236,967.50.
  const Fields may = {{"NETT_WAGE", "2400"}, {"GROSS_WAGE", "3000"}, {"CPF_WAGE", "3000"},
                      {"CPFEMPER", "510"},   {"CPFEMPEE", "-600"},   {"TOTAL_CPF", "1110"},
                      {"SDF", "7.5"},        {"FWL", "0"},           {"PAYDAY", "22"}};
  f.Header("E001", "202405", "E", may);
  // June figures differ from May's in every field, so each current text can only come from this
  // header.
  f.Header("E001", "202406", "E",
           {{"NETT_WAGE", "1234567.5"},
            {"GROSS_WAGE", "3100"},
            {"CPF_WAGE", "3100"},
            {"CPFEMPER", "527"},
            {"CPFEMPEE", "-620"},
            {"TOTAL_CPF", "1147"},
            {"SDF", "7.75"},
            {"FWL", "300"},
            {"PAYDAY", "20.5"}});
  // E002 has only May, so its current texts are zero and its year-to-date texts equal May's.
  f.Header("E002", "202405", "E", may);
}

TEST(AmountFields, PrintCurrentAndYearToDateSums) {
  SlipFigures f;
  TwoEmployees(f);
  // Open must run before At can position on an employee.
  f.Open();
  f.At("E001");
  struct Case {
    Handler handler;
    const char* text;
  };
  for (const Case& c : {
           // The year sums add May and June: gross 3,000 + 3,100 = 6,100.00, SDF 7.5 + 7.75 =
           // 15.25, FWL 0 + 300, employer 510 + 527 = 1,037.00. Employee CPF gives 600 + 620 =
           // 1,220.00 with the minus sign dropped.
           Case{&TFormPayslip::ppLabelNETT_CURRGetText, "1,234,567.50"},
           Case{&TFormPayslip::ppLabelNETT_WAGEGetText, "1,236,967.50"},
           Case{&TFormPayslip::ppLabel41GetText, "3,100.00"},
           Case{&TFormPayslip::ppLabelGROSS_WAGEGetText, "6,100.00"},
           Case{&TFormPayslip::ppLabelSDLGetText, "7.75"},
           Case{&TFormPayslip::ppLabelYTDSDLGetText, "15.25"},
           Case{&TFormPayslip::ppLabelFWLGetText, "300.00"},
           Case{&TFormPayslip::ppLabelYTDFWLGetText, "300.00"},
           Case{&TFormPayslip::ppLabelCPFWAGECURGetText, "3,100.00"},
           Case{&TFormPayslip::ppLabelCPFWAGEYTDGetText, "6,100.00"},
           Case{&TFormPayslip::ppLabelCPFERCURGetText, "527.00"},
           Case{&TFormPayslip::ppLabelCPFERYTDGetText, "1,037.00"},
           Case{&TFormPayslip::ppLabelCPFEECURGetText, "620.00"},
           Case{&TFormPayslip::ppLabelCPFEEYTDGetText, "1,220.00"},
           Case{&TFormPayslip::ppLabelCPFWAGEGetText, "CPFWAGE"},
           Case{&TFormPayslip::ppLabelERCPF1GetText, "EMPLOYER CPF"},
           Case{&TFormPayslip::ppLabelEECPF1GetText, "EMPLOYEE CPF"},
       }) {
    EXPECT_EQ(f.Text(c.handler), c.text);
  }
  // Mode C2 prints without grouping, so 20.5 gives 20.50.
  EXPECT_EQ(f.form->GetAmountText("PAYDAY", "C2"), "20.50");
}

TEST(AmountFields, PrintZeroForAnEmployeeWithoutCurrentSums) {
  SlipFigures f;
  TwoEmployees(f);
  f.Open();
  f.At("E002");
  // Every current text is 0.00 because E002 has no June header, yet the year-to-date nett still
  // shows May's 2,400.00.
  for (Handler handler :
       {&TFormPayslip::ppLabelNETT_CURRGetText, &TFormPayslip::ppLabel41GetText,
        &TFormPayslip::ppLabelSDLGetText, &TFormPayslip::ppLabelFWLGetText,
        &TFormPayslip::ppLabelCPFWAGECURGetText, &TFormPayslip::ppLabelCPFERCURGetText,
        &TFormPayslip::ppLabelCPFEECURGetText}) {
    EXPECT_EQ(f.Text(handler), "0.00");
  }
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelNETT_WAGEGetText), "2,400.00");
}

struct CpfOptionCase {
  const char* name;
  const char* cpfOption;
  // The visible flags say whether each option's control is shown. The cases below show that an
  // option whose control is hidden has no effect.
  bool cpfOptionVisible;
  bool erOnly;
  bool erOnlyVisible;
  const char* payrollKind;
  const char* texts[6];  // ERCPF1, CPFERCUR, CPFERYTD, EECPF1, CPFEECUR, CPFEEYTD
};

TEST(AmountFields, FollowTheCpfOptionRows) {
  // Option 4 keeps both rows. Option 3, when visible, prints the total: 527 + 620 = 1,147.00
  // current and 1,037 + 1,220 = 2,257.00 for the year, with a blank employee row. The same happens
  // for ER only when it is checked on a CASUAL payroll.
  for (const CpfOptionCase& c : {
           CpfOptionCase{
               "both",
               "4",
               true,
               false,
               false,
               "ACME01",
               {"EMPLOYER CPF", "527.00", "1,037.00", "EMPLOYEE CPF", "620.00", "1,220.00"}},
           CpfOptionCase{"total CPF",
                         "3",
                         true,
                         false,
                         false,
                         "ACME01",
                         {"TOTAL CPF", "1,147.00", "2,257.00", "", "", ""}},
           CpfOptionCase{
               "total CPF, box hidden",
               "3",
               false,
               false,
               false,
               "ACME01",
               {"EMPLOYER CPF", "527.00", "1,037.00", "EMPLOYEE CPF", "620.00", "1,220.00"}},
           CpfOptionCase{"ER only, casual",
                         "",
                         false,
                         true,
                         true,
                         "CASUAL",
                         {"EMPLOYER CPF", "1,147.00", "2,257.00", "", "", ""}},
           CpfOptionCase{
               "ER only unchecked, casual",
               "",
               false,
               false,
               true,
               "CASUAL",
               {"EMPLOYER CPF", "527.00", "1,037.00", "EMPLOYEE CPF", "620.00", "1,220.00"}},
       }) {
    SCOPED_TRACE(c.name);
    SlipFigures f;
    TwoEmployees(f);
    // Options and payroll kind are set before Open, since Open reads them.
    f.options.cpfOption = c.cpfOption;
    f.options.cpfOptionVisible = c.cpfOptionVisible;
    f.options.printErCpfOnly = c.erOnly;
    f.options.printErCpfOnlyVisible = c.erOnlyVisible;
    f.context.payrollKind = c.payrollKind;
    f.Open();
    f.At("E001");
    const Handler handlers[6] = {
        &TFormPayslip::ppLabelERCPF1GetText,   &TFormPayslip::ppLabelCPFERCURGetText,
        &TFormPayslip::ppLabelCPFERYTDGetText, &TFormPayslip::ppLabelEECPF1GetText,
        &TFormPayslip::ppLabelCPFEECURGetText, &TFormPayslip::ppLabelCPFEEYTDGetText};
    // The index is streamed so a failure names which of the six handlers differed.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f.Text(handlers[i]), c.texts[i]) << i;
  }
}

TEST(AmountFields, BlankTheCpfRowsOfALevyClassEmployeeWithoutCpf) {
  SlipFigures f;
  // The FWS class is listed for 2024 and OLD only for 2023, so only W001's class matches the
  // slip's year.
  f.Row("FW_LEVY", {{"YEAR", "2024"}, {"CLASS", "FWS"}, {"CATEGORY", "FWL"}});
  f.Row("FW_LEVY", {{"YEAR", "2023"}, {"CLASS", "OLD"}, {"CATEGORY", "FWL"}});
  f.Employee("W001", {{"FUND_LEVY", "FWS"}});
  f.Employee("W002", {{"FUND_LEVY", "OLD"}});
  for (const char* emp : {"W001", "W002"}) {
    f.Line(emp, "202406", "A00", {{"DESC1", "BASIC PAY"}, {"AMT1", "1200"}});
    f.Header(emp, "202406", "E", {{"NETT_WAGE", "900"}, {"FWL", "300"}, {"GROSS_WAGE", "1200"}});
  }
  f.Open();
  f.At("W001");
  // CheckLevyClass is expected to return "NONE" for FWS in 2024 and "OLD" for OLD in 2024.
  EXPECT_EQ(f.form->CheckLevyClass(f.form->AdsQueryLEVY, "FWS", "2024"), "NONE");
  EXPECT_EQ(f.form->CheckLevyClass(f.form->AdsQueryLEVY, "OLD", "2024"), "OLD");
  // All nine CPF caption and amount handlers print blank for W001, while its FWL row still prints
  // 300.00.
  for (Handler handler :
       {&TFormPayslip::ppLabelCPFWAGEGetText, &TFormPayslip::ppLabelCPFWAGECURGetText,
        &TFormPayslip::ppLabelCPFWAGEYTDGetText, &TFormPayslip::ppLabelERCPF1GetText,
        &TFormPayslip::ppLabelCPFERCURGetText, &TFormPayslip::ppLabelCPFERYTDGetText,
        &TFormPayslip::ppLabelEECPF1GetText, &TFormPayslip::ppLabelCPFEECURGetText,
        &TFormPayslip::ppLabelCPFEEYTDGetText}) {
    EXPECT_EQ(f.Text(handler), "");
  }
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelFWLGetText), "300.00");
  // The levy class of another year does not count.
  f.At("W002");
  // W002's class is listed only for another year, so its CPF rows print with captions and zero
  // amounts.
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelERCPF1GetText), "EMPLOYER CPF");
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelCPFEECURGetText), "0.00");
}

TEST(AmountFields, SubtractTheMidMonthAdvanceFromNettPay) {
  for (const bool advance : {true, false}) {
    SlipFigures f;
    f.Employee("E001", {{"IS_SEMI_MTH", "T"}});
    f.Line("E001", "202406", "A00", {{"DESC1", "BASIC PAY"}, {"AMT1", "2000"}});
    // June has a mid-month header of 500 and an end-month header of 1,500, and May ends at 2,000.
    // With the advance option, current shows 1,500 and the year 3,500; without it, current shows
    // 2,000 and the year 4,000.
    f.Header("E001", "202406", "M", {{"NETT_WAGE", "500"}});
    f.Header("E001", "202406", "E", {{"NETT_WAGE", "1500"}});
    f.Header("E001", "202405", "E", {{"NETT_WAGE", "2000"}});
    // Index 4 with cycle list "M,E" selects both the mid-month and the end-month runs of the
    // period.
    f.options.payPeriodIndex = 4;
    f.options.payPeriodText = "Mid && End Month";
    f.options.selectedCycle = "M,E";
    f.options.printMidMonthAdvance = advance;
    f.Open();
    f.At("E001");
    EXPECT_EQ(f.Text(&TFormPayslip::ppLabelNETT_CURRGetText), advance ? "1,500.00" : "2,000.00");
    EXPECT_EQ(f.Text(&TFormPayslip::ppLabelNETT_WAGEGetText), advance ? "3,500.00" : "4,000.00");
  }
}

// Layout pay codes of the CUSTOM rows PYFMT1 .. PYFMT5.
void LayoutPayCodes(SlipFigures& f) {
  // The caption and code carry padding spaces, and the checks after FillPayCodeSums expect them
  // trimmed.
  f.Custom("PYFMT1", "", " Levy Wage ", " LVW ");
  f.Custom("PYFMT2", "", "Levy ER", "LVER");
  f.Custom("PYFMT3", "", "Levy EE", "LVEE");
  f.Custom("PYFMT4", "", "Transport", "TPT");
  f.Custom("PYFMT5", "", "Meals", "MEAL");
  // LVW has only a February amount (year 900, current 0). LVER gives 85.50 for the year and 45.50
  // current. TPT gives 100 + 50 + 25 = 175 for the year and 75 current, and its July entry is left
  // out.
  f.Entry("E001", "202402", "LVW", "900");
  f.Entry("E001", "202405", "LVER", "40");
  f.Entry("E001", "202406", "LVER", "45.5");
  f.Entry("E001", "202406", "LVEE", "-12");
  f.Entry("E001", "202401", "TPT", "100");
  f.Entry("E001", "202406", "TPT", "50");
  f.Entry("E001", "202406", "TPT", "25");
  f.Entry("E001", "202407", "TPT", "999");  // after the payslip's period
}

TEST(AmountFields, ReplaceRowsByLayoutPayCodesWithAmountsInTheYear) {
  SlipFigures f;
  TwoEmployees(f);
  LayoutPayCodes(f);
  f.Open();
  f.At("E001");
  // The pay-code figures are read only by this call, after At has chosen the employee.
  f.form->FillPayCodeSums();
  EXPECT_EQ(f.form->layoutPayCodes[0].payCode, "LVW");
  EXPECT_EQ(f.form->layoutPayCodes[0].caption, "Levy Wage");
  // Amounts only in earlier months: the pay code's current zero, not CPF_WAGE.
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelCPFWAGECURGetText), "0.00");
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelCPFWAGEYTDGetText), "900.00");
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelCPFWAGEGetText), "CPFWAGE");
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelCPFERCURGetText), "45.50");
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelCPFERYTDGetText), "85.50");
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelERCPF1GetText), "EMPLOYER CPF");
  // Unlike the CPFEMPEE header field, a pay code in the employee row keeps its minus sign.
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelCPFEECURGetText), "-12.00");
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelCPFEEYTDGetText), "-12.00");
  // Pay code 4 for an employee who is not levy-class: amounts without caption.
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabel4GetText), "75.00");
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelYTDOTH1GetText), "175.00");
  // ppLabel49 is the caption of pay code 4's row; it is blank because E001 is not levy-class.
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabel49GetText), "");
  // Pay code 5 without amounts: the row stays empty.
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabel50GetText), "");
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelYTDOTH2GetText), "");
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabel52GetText), "");
}

TEST(AmountFields, GiveALevyClassEmployeeThePayCodeCaptions) {
  SlipFigures f;
  f.Row("FW_LEVY", {{"YEAR", "2024"}, {"CLASS", "FWS"}, {"CATEGORY", "FWL"}});
  f.Employee("E001", {{"FUND_LEVY", "FWS"}});
  f.Line("E001", "202406", "A00", {{"DESC1", "BASIC PAY"}, {"AMT1", "1200"}});
  f.Header("E001", "202406", "E", {{"NETT_WAGE", "1200"}});
  LayoutPayCodes(f);
  f.Open();
  f.At("E001");
  f.form->FillPayCodeSums();
  // For a levy-class employee each replaced row takes its pay code's caption, including the other
  // row's Transport. Meals stays blank because it has no amounts.
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelCPFWAGEGetText), "Levy Wage");
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelERCPF1GetText), "Levy ER");
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelEECPF1GetText), "Levy EE");
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabel49GetText), "Transport");
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabel52GetText), "");
}

// Multiple-period payslips: each page's pay code amounts are those of its own month.
TEST(AmountFields, TakePayCodeAmountsFromThePagesOwnPeriod) {
  SlipFigures f;
  f.Employee("E001");
  f.Line("E001", "202405", "A00", {{"DESC1", "BASIC PAY"}, {"AMT1", "3000"}});
  f.Line("E001", "202406", "A00", {{"DESC1", "BASIC PAY"}, {"AMT1", "3000"}});
  f.Header("E001", "202405", "E", {{"NETT_WAGE", "3000"}});
  f.Header("E001", "202406", "E", {{"NETT_WAGE", "3000"}});
  f.Custom("PYFMT4", "", "Transport", "TPT");
  f.Entry("E001", "202405", "TPT", "40");
  f.Entry("E001", "202406", "TPT", "60");
  f.options.multiplePeriod = true;
  f.options.fromPeriod = "202405";
  f.options.toPeriod = "202406";
  // Open and At both take a period here, so each page is positioned on its own month.
  f.Open("202405");
  f.At("E001", "202405");
  f.form->FillPayCodeSums();
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabel4GetText), "40.00");
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelYTDOTH1GetText), "40.00");
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelNETT_CURRGetText), "3,000.00");
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelNETT_WAGEGetText), "3,000.00");
  f.At("E001", "202406");
  // FillPayCodeSums is called again for each page, so the June page shows current 60.00 and a year
  // of 40 + 60 = 100.00.
  f.form->FillPayCodeSums();
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabel4GetText), "60.00");
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelYTDOTH1GetText), "100.00");
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelNETT_WAGEGetText), "6,000.00");
}

// Periods reach the statements as bound values: a period text with a quote is a
// period that matches nothing, never a change to the statement.
TEST(AmountFields, BindPeriodsAsValues) {
  SlipFigures f;
  TwoEmployees(f);
  f.Entry("E001", "202406", "TPT", "50");
  f.Entry("E001", "202407", "TPT", "999");
  f.Open();
  Money ytd;
  Money current;
  f.form->SumPayCodeWindow("TPT", "E001", "202401", "2024' OR '1'='1", ytd, current);
  EXPECT_TRUE(ytd.IsZero());
  // The real window from 202401 to 202406 sums June's 50 and leaves out July's 999. Current is
  // also 50 because June is the window's last period.
  f.form->SumPayCodeWindow("TPT", "E001", "202401", "202406", ytd, current);
  EXPECT_EQ(ytd, Money::FromUnits(50));
  EXPECT_EQ(current, Money::FromUnits(50));
}

TEST(AmountFields, ReplaceTheEmployerRowOfAnSrsEmployee) {
  SlipFigures f;
  TwoEmployees(f);
  // E001 and E002 differ only in DATE2. E001 gets the SRS EMPLOYER row, while E002 keeps EMPLOYER
  // CPF with May's 510.00 for the year.
  f.Custom("", "VORKEN", "SRS", "VORKEN");
  f.Row("ALLOWNCE", {{"ALLOW_CODE", "SRSER"}, {"YEAR", "2024"}, {"DESC", "SRS EMPLOYER"}});
  f.Row("EMPMISC", {{"EMP_NO", "E001"}, {"CHECKFLAG2", "T"}, {"DATE2", "2024-06-30"}});
  f.Row("EMPMISC", {{"EMP_NO", "E002"}, {"CHECKFLAG2", "T"}, {"DATE2", "2024-07-01"}});
  f.Entry("E001", "202403", "SRSER", "100");
  f.Entry("E001", "202406", "SRSER", "150.25");
  f.Open();
  f.At("E001");
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelERCPF1GetText), "SRS EMPLOYER");
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelCPFERCURGetText), "150.25");
  // The year adds March and June: 100 + 150.25 = 250.25.
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelCPFERYTDGetText), "250.25");
  f.At("E002");
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelERCPF1GetText), "EMPLOYER CPF");
  EXPECT_EQ(f.Text(&TFormPayslip::ppLabelCPFERYTDGetText), "510.00");
}

TEST(AmountFields, BlankEmptyLineAmountsButKeepEmployeeCpf) {
  SlipFigures f;
  f.Employee("E001");
  // On A00 both zero amounts are kept, because one line is BASIC PAY and the other is EMPLOYEE
  // CPF. F01 (LOAN, zero) and Z03 (no descriptions) are expected blank.
  f.Line("E001", "202406", "A00",
         {{"DESC1", "BASIC PAY"}, {"AMT1", "0"}, {"DESC2", "EMPLOYEE CPF"}, {"AMT2", "0"}});
  f.Line("E001", "202406", "F01", {{"DESC2", "LOAN"}, {"AMT2", "0"}});
  f.Line("E001", "202406", "Z03");
  f.Open();
  f.At("E001");
  // Each call hands the handler "0.00" as its starting text, as a zero database field would.
  EXPECT_EQ(f.Text(&TFormPayslip::ppDBText3GetText, "0.00"), "0.00");
  EXPECT_EQ(f.Text(&TFormPayslip::ppDBText5GetText, "0.00"), "0.00");
  // Locate moves the employee-line query to the F01 line; ASSERT stops the test if the line is
  // missing.
  ASSERT_TRUE(f.form->AdsQueryEmp.Locate({{"PRTLINE", std::string("F01")}}));
  EXPECT_EQ(f.Text(&TFormPayslip::ppDBText3GetText, "0.00"), "");
  EXPECT_EQ(f.Text(&TFormPayslip::ppDBText5GetText, "0.00"), "");
  ASSERT_TRUE(f.form->AdsQueryEmp.Locate({{"PRTLINE", std::string("Z03")}}));
  EXPECT_EQ(f.Text(&TFormPayslip::ppDBText3GetText, "0.00"), "");
}

struct YtdCase {
  bool printYtd;
  bool printSdf;
  bool printFwl;
  std::vector<std::string> printed;
};

// The year-to-date column and the levy rows follow the print options.
TEST(AmountFields, PrintTheYearToDateColumnAsTheOptionsSay) {
  // Each field counts as printed when the rendered dump holds at least one value under its name.
  const std::vector<std::string> fields = {"ppLabelNETT_CURR", "ppLabelNETT_WAGE", "ppLabelSDL",
                                           "ppLabelYTDSDL",    "ppLabelFWL",       "ppLabelYTDFWL",
                                           "ppLabelCPFEEYTD"};
  for (const YtdCase& c : {
           // With the year-to-date option off, every YTD field is missing. With SDF or FWL off,
           // both of that levy's fields are missing.
           YtdCase{true,
                   true,
                   true,
                   {"ppLabelNETT_CURR", "ppLabelNETT_WAGE", "ppLabelSDL", "ppLabelYTDSDL",
                    "ppLabelFWL", "ppLabelYTDFWL", "ppLabelCPFEEYTD"}},
           YtdCase{false, true, false, {"ppLabelNETT_CURR", "ppLabelSDL"}},
           YtdCase{true, false, false, {"ppLabelNETT_CURR", "ppLabelNETT_WAGE", "ppLabelCPFEEYTD"}},
       }) {
    SlipFigures f;
    TwoEmployees(f);
    f.options.printYtd = c.printYtd;
    f.options.printSdf = c.printSdf;
    f.options.printFwl = c.printFwl;
    f.Open();
    // Print renders the whole report once, and every field below is looked up in that same dump.
    const std::string dump = f.Print();
    std::vector<std::string> printed;
    for (const std::string& field : fields) {
      if (!SlipFigures::Printed(dump, field).empty()) printed.push_back(field);
    }
    EXPECT_EQ(printed, c.printed) << c.printYtd << c.printSdf << c.printFwl;
  }
}

}  // namespace
}  // namespace payslip::slip
