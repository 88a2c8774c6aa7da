/*
 * Tests the payslip form's header text handlers and its static helpers. Each TEST_F creates
 * employee E1 with service codes FIN, STAFF, CLK and ACM2, adds one June 2024 PAYSLIP line and
 * opens the line query. It then calls a GetText handler through Text and checks the string the
 * handler leaves. Plain TEST cases feed tables of inputs to the static helpers and compare the
 * results.
 */
#include <gtest/gtest.h>

#include "report/form_fixture.h"

namespace payslip::slip {
namespace {

using testing::PayslipFormTest;

// The constructor gives each service code used below one description row in CODE, keyed by a
// category and a code.
class HeaderFieldsTest : public PayslipFormTest {
 protected:
  HeaderFieldsTest() {
    db_.Insert("CODE", {{"CATEGORY", "DEP"}, {"CODE", "FIN"}, {"DESC", "Finance"}});
    db_.Insert("CODE", {{"CATEGORY", "CAT"}, {"CODE", "STAFF"}, {"DESC", "Staff"}});
    db_.Insert("CODE", {{"CATEGORY", "OCU"}, {"CODE", "CLK"}, {"DESC", "Clerk"}});
    db_.Insert("CODE", {{"CATEGORY", "COM"}, {"CODE", "ACM2"}, {"DESC", "Acme Two Pte Ltd"}});
    db_.Insert("CODE", {{"CATEGORY", "DIV"}, {"CODE", "OPS"}, {"DESC", "Operations"}});
  }

  // Employee E1 with one payslip line of June 2024, and the form over it.
  std::unique_ptr<TFormPayslip> FormWithEmployee(
      std::initializer_list<std::pair<std::string, std::string>> employee,
      std::initializer_list<std::pair<std::string, std::string>> line = {}) {
    // employee must include EMP_NO E1, because the PAYSLIP line below is written for E1 and
    // OpenLines joins on EMP_NO.
    AddEmployee(
        employee,
        {{"DEPARTMENT", "FIN"}, {"CATEGORY", "STAFF"}, {"OCCUPATION", "CLK"}, {"COMPANY", "ACM2"}});
    db_.Insert("PAYSLIP", {{"USERID", "ADMIN"},
                           {"PERIOD", "202406"},
                           {"CYCLE", "E"},
                           {"EMP_NO", "E1"},
                           {"PRTLINE", "00001"},
                           {"DESC1", "BASIC"},
                           {"AMT1", "1000"}});
    // Each UPDATE has no WHERE clause and so sets the column on every PAYSLIP row, which here is
    // only the line inserted above.
    for (const auto& [field, value] : line) {
      db::Query update(db_.Connection(), "UpdateLine");
      update.sql.Add("UPDATE PAYSLIP SET " + field + "=:VALUE");
      update.ParamByName("VALUE").SetText(value);
      update.EnableEncryption(std::string(payroll::kTablePassword));
      update.ExecSQL();
    }
    // The form is made after its rows exist, and the lines are opened at once so that handlers can
    // read the employee's row.
    auto form = MakeForm();
    OpenLines(*form);
    return form;
  }

  // text starts as the given value, as a field's text would before its handler runs; a handler may
  // keep it, as the MSO handler keeps "kept", or replace it.
  static std::string Text(const std::function<void(std::string&)>& handler, std::string text = {}) {
    handler(text);
    return text;
  }
};

// With mask on, every character except the last four becomes '*': S1234567A has nine characters,
// giving five stars and then 567A. Values of four or fewer characters are unchanged, and mask off
// returns the value as it is.
TEST(MaskIdentityNumber, ShowsOnlyTheLastFourCharacters) {
  struct Case {
    const char* value;
    bool mask;
    const char* expected;
  } cases[] = {{"S1234567A", true, "*****567A"},
               {"T0123456J", true, "*****456J"},
               {"S1234567A", false, "S1234567A"},
               {"ABCD", true, "ABCD"},
               {"AB", true, "AB"},
               {"", true, ""},
               {"12345", true, "*2345"}};
  for (const Case& c : cases) {
    EXPECT_EQ(TFormPayslip::MaskIdentityNumber(c.value, c.mask), c.expected) << c.value;
  }
}

// "M,E" yields "M&E-" only when midAndEnd is true; an unknown code, or "M,E" without that flag,
// yields an empty prefix.
TEST(PeriodPrefix, FollowsTheCycleTable) {
  struct Case {
    const char* cycle;
    bool midAndEnd;
    const char* prefix;
  } cases[] = {{"C", false, "SPE1-"},  {"D", false, "SPE2-"}, {"1", false, "WK1-"},
               {"5", false, "WK5-"},   {"M", false, "MID-"},  {"S", false, "SPE-"},
               {"B", false, "BONUS-"}, {"E", false, "END-"},  {"M,E", true, "M&E-"},
               {"X", false, ""},       {"M,E", false, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(TFormPayslip::PeriodPrefix(c.cycle, c.midAndEnd), c.prefix) << c.cycle;
  }
}

// Short names have three letters, so May is the same in both forms; month 0 and month 13 give an
// empty string.
TEST(FormMonthName, ShortAndLongNames) {
  EXPECT_EQ(TFormPayslip::FormMonthName(1, true), "Jan");
  EXPECT_EQ(TFormPayslip::FormMonthName(1, false), "January");
  EXPECT_EQ(TFormPayslip::FormMonthName(5, true), "May");
  EXPECT_EQ(TFormPayslip::FormMonthName(5, false), "May");
  EXPECT_EQ(TFormPayslip::FormMonthName(0, true), "");
  EXPECT_EQ(TFormPayslip::FormMonthName(13, false), "");
}

// 1900 has 28 February days because it is divisible by 100, while 2000 has 29 because it is
// divisible by 400; months outside 1 to 12 give 0.
TEST(DaysInMonth, LeapYearsAndInvalidMonths) {
  EXPECT_EQ(TFormPayslip::DaysInMonth(0, 2024), 0);
  EXPECT_EQ(TFormPayslip::DaysInMonth(13, 2024), 0);
  EXPECT_EQ(TFormPayslip::DaysInMonth(2, 2024), 29);
  EXPECT_EQ(TFormPayslip::DaysInMonth(2, 1900), 28);
  EXPECT_EQ(TFormPayslip::DaysInMonth(2, 2000), 29);
  EXPECT_EQ(TFormPayslip::DaysInMonth(4, 2023), 30);
  EXPECT_EQ(TFormPayslip::DaysInMonth(12, 2023), 31);
}

// With NEW_IC set, the label reads NRIC and the number is masked to its last four characters.
TEST_F(HeaderFieldsTest, IdentityLabelAndMaskedNumber) {
  auto form = FormWithEmployee({{"EMP_NO", "E1"}, {"NEW_IC", "T0123456J"}});
  EXPECT_EQ(Text([&](std::string& t) { form->ppLabelNRICGetText(t); }), "NRIC");
  EXPECT_EQ(Text([&](std::string& t) { form->ppDBTextNRICGetText(t); }, "T0123456J"), "*****456J");
}

// Without NEW_IC, the number handler ignores the empty starting text and prints INCOME_TAX_AC_NO
// unmasked.
TEST_F(HeaderFieldsTest, NoIdentityNumberPrintsTheTaxNumberUnmasked) {
  auto form = FormWithEmployee({{"EMP_NO", "E1"}, {"INCOME_TAX_AC_NO", "TX123456789"}});
  EXPECT_EQ(Text([&](std::string& t) { form->ppLabelNRICGetText(t); }), "FIN#");
  EXPECT_EQ(Text([&](std::string& t) { form->ppDBTextNRICGetText(t); }), "TX123456789");
}

TEST_F(HeaderFieldsTest, ForeignNumberReadsFin) {
  auto form = FormWithEmployee({{"EMP_NO", "E1"}, {"NEW_IC", "G1234567X"}});
  EXPECT_EQ(Text([&](std::string& t) { form->ppLabelNRICGetText(t); }), "FIN#");
}

// The text passed in is the code, and each handler replaces it with that code's description from
// CODE.
TEST_F(HeaderFieldsTest, CodesPrintAsDescriptions) {
  auto form = FormWithEmployee({{"EMP_NO", "E1"}, {"DIVISION_CODE", "OPS"}});
  EXPECT_EQ(Text([&](std::string& t) { form->ppDBTextDEPT->onGetText(t); }, "FIN"), "Finance");
  EXPECT_EQ(Text([&](std::string& t) { form->ppDBTextOccp->onGetText(t); }, "CLK"), "Clerk");
  EXPECT_EQ(Text([&](std::string& t) { form->ppDBTextCategoryDesc->onGetText(t); }, "STAFF"),
            "Staff");
  EXPECT_EQ(Text([&](std::string& t) { form->ppDBTextSTATUSGetText(t); }, "STAFF"), "Staff");
  // A code without a description prints as it is.
  EXPECT_EQ(Text([&](std::string& t) { form->ppDBTextDEPT->onGetText(t); }, "XYZ"), "XYZ");
  // After the category field is rebound to DIVISION_CODE, its handler looks up division
  // descriptions, so OPS prints as Operations.
  form->ppDBTextCategoryDesc->dataField = "DIVISION_CODE";
  EXPECT_EQ(Text([&](std::string& t) { form->ppDBTextCategoryDescGetText(t); }, "OPS"),
            "Operations");
}

// BindHandlers runs after the rebinding so the handler chosen follows the new field; the date
// 2020-03-09 prints as 09/03/2020.
TEST_F(HeaderFieldsTest, DepartmentFieldBoundToHiredDatePrintsTheDate) {
  auto form = FormWithEmployee({{"EMP_NO", "E1"}, {"HIRED_DATE", "2020-03-09"}});
  form->ppDBTextDEPT->dataField = "HIRED_DATE";
  form->BindHandlers();
  EXPECT_EQ(Text([&](std::string& t) { form->ppDBTextDEPT->onGetText(t); }, "2020-03-09"),
            "09/03/2020");
}

// With companyId and companyCode changed from ACME, the name is the description of the employee's
// company code ACM2 rather than the context's companyName.
TEST_F(HeaderFieldsTest, CompanyNameFollowsTheEmployeeInAMultiCompanyRun) {
  context_.companyId = "COID";
  context_.companyCode = "MCO";
  auto form = FormWithEmployee({{"EMP_NO", "E1"}});
  EXPECT_EQ(Text([&](std::string& t) { form->ppLabel9GetText(t); }), "Acme Two Pte Ltd");
}

// With the fixture's context unchanged, the label prints the context's companyName.
TEST_F(HeaderFieldsTest, CompanyNameOfTheCall) {
  auto form = FormWithEmployee({{"EMP_NO", "E1"}});
  EXPECT_EQ(Text([&](std::string& t) { form->ppLabel9GetText(t); }), "ACME PTE LTD");
}

// The heading shows the context period 202406 as an upper-case month and year. The label puts the
// E cycle prefix END- before the short month, and the trailing spaces are part of the expected
// text.
TEST_F(HeaderFieldsTest, PeriodHeadingAndLabel) {
  options_.selectedCycle = "E";
  auto form = FormWithEmployee({{"EMP_NO", "E1"}});
  form->ppHeaderBand2BeforeGenerate();
  EXPECT_EQ(form->ppLabelPERIODMSG->caption, "JUNE 2024");
  EXPECT_EQ(Text([&](std::string& t) { form->ppLabel13GetText(t); }), "END-JUN 2024   ");
}

// With all three options on, the memo lists the company name, the name with the employee number,
// each address line with the postal code after ADDR3, the department description and the period.
TEST_F(HeaderFieldsTest, AddressBlockLines) {
  options_.printEmpNoOnAddress = true;
  options_.printDeptOnAddress = true;
  options_.printPeriodOnAddress = true;
  auto form = FormWithEmployee({{"EMP_NO", "E1"},
                                {"EMP_NAME", "TAN AH KOW"},
                                {"ADDR1", "1 ORCHARD RD"},
                                {"ADDR2", "#02-01"},
                                {"ADDR3", "SINGAPORE"},
                                {"POSTAL_CODE", "238801"}});
  form->ppMemo1Print();
  EXPECT_EQ(form->ppMemo1->lines,
            (std::vector<std::string>{"ACME PTE LTD", "TAN AH KOW   Employee # E1", "1 ORCHARD RD",
                                      "#02-01", "SINGAPORE 238801", "DEPT     : Finance",
                                      "PERIOD : 202406"}));
}

// Under the NOCOMP client profile there is no company line, the missing ADDR2 and ADDR3 give no
// lines, and the postal code stands on its own line.
TEST_F(HeaderFieldsTest, AddressWithOnlyFirstLineAndPostalCode) {
  context_.clientProfile = "NOCOMP";
  auto form = FormWithEmployee(
      {{"EMP_NO", "E1"}, {"EMP_NAME", "LIM"}, {"ADDR1", "2 JALAN"}, {"POSTAL_CODE", "123456"}});
  form->ppMemo1Print();
  EXPECT_EQ(form->ppMemo1->lines, (std::vector<std::string>{"LIM", "2 JALAN", "123456"}));
}

// messageSource 0 reads MESSAGE1 and MESSAGE2 from the employee row, and MESSAGE2 is empty here;
// messageSource 1 reads PAY_MESSAGE1 from the company setup table.
TEST_F(HeaderFieldsTest, MessagesFromTheEmployeeOrTheCompanySetup) {
  db_.Insert("PAYPARA1", {{"YEAR", "2024"}, {"PAY_MESSAGE1", "Happy holidays"}});
  db::Table setup(db_.Connection(), "PAYPARA1");
  setup.tableName = "PAYPARA1";
  setup.EnableEncryption(std::string(payroll::kTablePassword));
  setup.Open();
  options_.messageSource = 0;
  auto form = FormWithEmployee({{"EMP_NO", "E1"}, {"MESSAGE1", "Well done"}});
  EXPECT_EQ(Text([&](std::string& t) { form->ppLabelMessage1GetText(t); }), "Well done");
  EXPECT_EQ(Text([&](std::string& t) { form->ppLabelMessage2GetText(t); }), "");
  // The form keeps the address of setup, so setup must stay open for as long as the form reads it.
  form->HostParts.companySetup = &setup;
  form->Options.messageSource = 1;
  EXPECT_EQ(Text([&](std::string& t) { form->ppLabelMessage1GetText(t); }), "Happy holidays");
}

// The MSO value comes from the AdsQueryHTRX row whose EMPCODE and PERIOD match the current line,
// printed with two decimals.
TEST_F(HeaderFieldsTest, MsoFromTheCurrentSums) {
  auto form = FormWithEmployee({{"EMP_NO", "E1"}});
  form->AdsQueryHTRX.sql.Add("SELECT 'E1' AS EMPCODE, '202406' AS PERIOD, 2.5 AS MSO");
  form->AdsQueryHTRX.Open();
  EXPECT_EQ(Text([&](std::string& t) { form->ppLabelMSOGetText(t); }), " MSO : 2.50");
  EXPECT_TRUE(Messages().empty());
}

// Without a matching row, the handler keeps the incoming text, and although it is called twice,
// only one message is raised.
TEST_F(HeaderFieldsTest, MissingMsoRowIsReportedOncePerPayslip) {
  auto form = FormWithEmployee({{"EMP_NO", "E1"}});
  form->AdsQueryHTRX.sql.Add("SELECT 'E2' AS EMPCODE, '202406' AS PERIOD, 2.5 AS MSO");
  form->AdsQueryHTRX.Open();
  EXPECT_EQ(Text([&](std::string& t) { form->ppLabelMSOGetText(t); }, "kept"), "kept");
  Text([&](std::string& t) { form->ppLabelMSOGetText(t); });
  EXPECT_EQ(Messages(), std::vector<std::string>{"Unable to locate Employee#E1 Field [MSO] "});
}

// With printPassword off, the text is cleared; with it on, the handler prints the employee's
// E_PASS.
TEST_F(HeaderFieldsTest, PasswordOnlyWhenAsked) {
  auto form = FormWithEmployee({{"EMP_NO", "E1"}, {"E_PASS", "secret"}});
  EXPECT_EQ(Text([&](std::string& t) { form->plblPasswordGetText(t); }, "Password : "), "");
  form->Options.printPassword = true;
  EXPECT_EQ(Text([&](std::string& t) { form->plblPasswordGetText(t); }), " PASSWORD : secret");
}

// With LOCAL_CURR_CODE "T", ppDBText1 prints SGD even though the employee's currency is USD;
// ppDBText4 turns empty text into SGD and keeps USD.
TEST_F(HeaderFieldsTest, CurrencyCodeOfLocalStaffIsSgd) {
  auto form = FormWithEmployee({{"EMP_NO", "E1"}, {"LOCAL_CURR_CODE", "T"}, {"FCURR_CODE", "USD"}});
  EXPECT_EQ(Text([&](std::string& t) { form->ppDBText1GetText(t); }, "USD"), "SGD");
  EXPECT_EQ(Text([&](std::string& t) { form->ppDBText4GetText(t); }, ""), "SGD");
  EXPECT_EQ(Text([&](std::string& t) { form->ppDBText4GetText(t); }, "USD"), "USD");
  EXPECT_EQ(Text([&](std::string& t) { form->ppLabelEmpLicenseGetText(t); }),
            "Employment License No: 47K2281");
}

// The company postal code follows CADDR3; once CADDR3 is emptied through Edit and Post, it moves
// to the CADDR2 line that ppDBText80 prints.
TEST_F(HeaderFieldsTest, CompanyAddressTakesThePostalCodeAfterItsLastLine) {
  db_.Insert("PAYPARA1", {{"YEAR", "2024"}, {"CADDR3", "SINGAPORE"}, {"CPOSTAL_CODE", "049315"}});
  db::Table setup(db_.Connection(), "PAYPARA1");
  setup.tableName = "PAYPARA1";
  setup.EnableEncryption(std::string(payroll::kTablePassword));
  setup.Open();
  auto form = FormWithEmployee({{"EMP_NO", "E1"}});
  form->HostParts.companySetup = &setup;
  EXPECT_EQ(Text([&](std::string& t) { form->ppDBText81GetText(t); }, "SINGAPORE"),
            "SINGAPORE 049315");
  EXPECT_EQ(Text([&](std::string& t) { form->ppDBText80GetText(t); }, "RAFFLES PLACE"),
            "RAFFLES PLACE");
  setup.Edit();
  setup.FieldByName("CADDR3").SetText("");
  setup.Post();
  EXPECT_EQ(Text([&](std::string& t) { form->ppDBText80GetText(t); }, "RAFFLES PLACE"),
            "RAFFLES PLACE 049315");
  EXPECT_EQ(Text([&](std::string& t) { form->ppLabel83GetText(t); }), "June 2024");
}

// HOURS wins over DAYS, and its leading spaces are trimmed. Positions are inches times 25.4, which
// is millimetres.
TEST_F(HeaderFieldsTest, DaysColumnPrefersHoursThenDaysThenSalary) {
  auto form = FormWithEmployee({{"EMP_NO", "E1"}}, {{"HOURS", "  8.00"}, {"DAYS", "2"}});
  EXPECT_EQ(Text([&](std::string& t) { form->ppDBText9GetText(t); }), "8.00");
  form->ppDetailBand2BeforeGenerate();
  EXPECT_NEAR(form->ppDBTextDAYS->left, 1.65 * 25.4, 1e-9);
  EXPECT_NEAR(form->ppDBText2->width, 1.7187 * 25.4, 1e-9);
}

// Without hours or days, AMT3 is shown in brackets with a thousands separator, 1500 becoming "(
// 1,500.00 )", and the detail band widens and shifts its columns.
TEST_F(HeaderFieldsTest, DaysColumnShowsTheMonthlySalaryInBrackets) {
  auto form = FormWithEmployee({{"EMP_NO", "E1"}}, {{"AMT3", "1500"}, {"DESC2", "NPL Hr 2"}});
  EXPECT_EQ(Text([&](std::string& t) { form->ppDBText9GetText(t); }), "( 1,500.00 )");
  form->ppDetailBand2BeforeGenerate();
  EXPECT_NEAR(form->ppDBTextDAYS->left, 1.95 * 25.4, 1e-9);
  EXPECT_NEAR(form->ppDBText2->width, 2.4 * 25.4, 1e-9);
  EXPECT_NEAR(form->ppDBText13->left, 5.3229 * 25.4, 1e-9);
}

// With neither figure present, the incoming "x" is cleared.
TEST_F(HeaderFieldsTest, DaysColumnEmptyWithoutFigures) {
  auto form = FormWithEmployee({{"EMP_NO", "E1"}});
  EXPECT_EQ(Text([&](std::string& t) { form->ppDBText9GetText(t); }, "x"), "");
}

// With printCpfIndicator off, the indicator text is cleared; with it on, the incoming Y is kept.
TEST_F(HeaderFieldsTest, CpfIndicatorOnlyWhenAsked) {
  auto form = FormWithEmployee({{"EMP_NO", "E1"}});
  EXPECT_EQ(Text([&](std::string& t) { form->ppDBText14GetText(t); }, "Y"), "");
  form->Options.printCpfIndicator = true;
  EXPECT_EQ(Text([&](std::string& t) { form->ppDBText14GetText(t); }, "Y"), "Y");
}

}  // namespace
}  // namespace payslip::slip
