/*
 * Tests the payslip form's footer handlers over a SlipFigures fixture: bank lines from the
 * EMP_BKDS split, the tally message when the split misses the nett wage, the leave summary and the
 * working days. A test seeds employees, lines and headers, sets options, calls Open, adds any bank
 * rows, moves to an employee with At, runs one handler and reads captions or messages. The last
 * test prints the whole report and checks the dump instead.
 */
#include <gtest/gtest.h>

#include "report/form_payslip.h"
#include "slip_figures_fixture.h"

namespace payslip::slip {
namespace {

// E001 with a June payslip paid 3,000.00 nett.
void OneEmployee(SlipFigures& f, Fields employee = {}) {
  // The nett wage of 3000 is what the bank split must add up to, and PAYDAY 20.5 is the
  // working-days figure.
  f.Employee("E001", employee);
  f.Line("E001", "202406", "A00", {{"DESC1", "BASIC PAY"}, {"AMT1", "3000"}});
  f.Header("E001", "202406", "E", {{"NETT_WAGE", "3000"}, {"PAYDAY", "20.5"}});
}

void BankRow(SlipFigures& f, const char* bank, const char* branch, const char* account,
             const char* amount) {
  f.Row("EMP_BKDS", {{"EMPCODE", "E001"},
                     {"BANK_ID", bank},
                     {"BANK_BRANCH", branch},
                     {"BANK_AC_NO", account},
                     {"AMOUNT", amount}});
}

// Each row is bank, branch, account and amount; the eight expected captions come in text and
// amount pairs.
struct BankCase {
  const char* name;
  std::vector<std::array<const char*, 4>> rows;
  const char* lines[8];  // ppLabel20, ppLabel1, ppLabel2, ppLabel5, ppLabel6, ppLabel7, 8, 16
  const char* message;   // nullptr: none
};

TEST(FooterSummaries, PrintTheBankLinesOfTheSplit) {
  // In "five rows" only four pairs print, yet 100 + 200 + 300 + 400 + 2000 = 3000 gives no
  // message; "not tally" prints 2899.995 as 2,900.00 but still misses 3000; with no split the
  // total is 0.00; the cash line prints before the cheque line although added after it.
  for (const BankCase& c : {
           BankCase{"one account",
                    {{"7171", "001", "123-456-7", "3000"}},
                    {"BANK : 7171001 AC# : 123-456-7", "3,000.00", "", "", "", "", "", ""},
                    nullptr},
           BankCase{"two accounts",
                    {{"7171", "001", "111", "1000"}, {"7339", "", "222", "2000"}},
                    {"BANK : 7171001 AC# : 111", "1,000.00", "BANK : 7339 AC# : 222", "2,000.00",
                     "", "", "", ""},
                    nullptr},
           BankCase{"bank, cheque and cash",
                    {{"7171", "001", "111", "2400"},
                     {"CHEQ", "", "1001,1002", "500"},
                     {"CASH", "", "", "100"}},
                    {"BANK : 7171001 AC# : 111", "2,400.00", "BANK : CASH AC# : ", "100.00",
                     "BANK : CHEQ AC# : 1001,1002", "500.00", "", ""},
                    nullptr},
           BankCase{"five rows",
                    {{"7001", "", "1", "100"},
                     {"7002", "", "2", "200"},
                     {"7003", "", "3", "300"},
                     {"7004", "", "4", "400"},
                     {"7005", "", "5", "2000"}},
                    {"BANK : 7001 AC# : 1", "100.00", "BANK : 7002 AC# : 2", "200.00",
                     "BANK : 7003 AC# : 3", "300.00", "BANK : 7004 AC# : 4", "400.00"},
                    nullptr},
           BankCase{"not tally",
                    {{"7171", "001", "111", "2899.995"}},
                    {"BANK : 7171001 AC# : 111", "2,900.00", "", "", "", "", "", ""},
                    "Employee#E001 Bank amount not tally! NBANKAMT :2900.00"},
           BankCase{"no split",
                    {},
                    {"", "", "", "", "", "", "", ""},
                    "Employee#E001 Bank amount not tally! NBANKAMT :0.00"},
       }) {
    SCOPED_TRACE(c.name);
    SlipFigures f;
    OneEmployee(f);
    f.options.printBankDetail = true;
    f.Open();
    for (const auto& row : c.rows) BankRow(f, row[0], row[1], row[2], row[3]);
    f.At("E001");
    f.form->FillBankDetail();
    TFormPayslip& form = *f.form;
    const report::Label* labels[8] = {form.ppLabel20, form.ppLabel1, form.ppLabel2, form.ppLabel5,
                                      form.ppLabel6,  form.ppLabel7, form.ppLabel8, form.ppLabel16};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(labels[i]->caption, c.lines[i]) << i;
    if (c.message != nullptr) {
      EXPECT_EQ(f.Messages(), std::vector<std::string>{c.message});
    } else {
      EXPECT_TRUE(f.Messages().empty());
    }
  }
}

TEST(FooterSummaries, LeaveBankLinesOutWithoutBankDetailOrForSeveralPeriods) {
  // The first pass turns bank detail off; the second turns it on but with several periods; both
  // must leave the lines blank.
  for (const bool multiple : {false, true}) {
    SlipFigures f;
    OneEmployee(f);
    f.options.printBankDetail = multiple;
    f.options.multiplePeriod = multiple;
    f.Open();
    BankRow(f, "7171", "001", "111", "100");
    f.At("E001");
    // A stale caption is set first so the test shows FillBankDetail clears it rather than leaving
    // it.
    f.form->ppLabel20->caption = "previous";
    f.form->FillBankDetail();
    EXPECT_EQ(f.form->ppLabel20->caption, "");
    EXPECT_EQ(f.form->ppLabel1->caption, "");
    // No total and no message, even though the 100 bank row differs from the 3000 nett wage.
    EXPECT_TRUE(f.form->bankTotal.IsZero());
    EXPECT_TRUE(f.Messages().empty());
  }
}

TEST(FooterSummaries, ShowTheTallyMessageOncePerEmployee) {
  SlipFigures f;
  OneEmployee(f);
  f.Employee("E002");
  f.Line("E002", "202406", "A00", {{"DESC1", "BASIC PAY"}, {"AMT1", "10"}});
  f.Header("E002", "202406", "E", {{"NETT_WAGE", "10"}});
  f.options.printBankDetail = true;
  f.Open();
  BankRow(f, "7171", "001", "111", "2000");
  f.At("E001");
  // The report's BeforePrint runs the handler for the first group, then the group
  // footer runs it again.
  f.form->ppGroupFooterBand2BeforeGenerate();
  // The second call for the same employee adds no second message.
  f.form->ppGroupFooterBand2BeforeGenerate();
  EXPECT_EQ(f.Messages(),
            std::vector<std::string>{"Employee#E001 Bank amount not tally! NBANKAMT :2000.00"});
  f.At("E002");
  // E002 has no bank rows, so 0.00 against its 10 nett wage gives the next message.
  f.form->ppGroupFooterBand2BeforeGenerate();
  EXPECT_EQ(f.Messages().size(), 2u);
}

TEST(FooterSummaries, ShowASecondAccountForTheBankProfile) {
  SlipFigures f;
  OneEmployee(f);
  // With the BANK profile the second account comes from the employee's EMPMISC CHAR11, CHAR12 and
  // CHAR13 and its amount from the BNK2 entry of -750, printed as 750.00.
  f.context.clientProfile1 = "BANK";
  f.context.clientProfile1Value = "BNK2";
  f.options.printBankDetail = true;
  f.Row("EMPMISC", {{"EMP_NO", "E001"}, {"CHAR11", "7339"}, {"CHAR12", "002"}, {"CHAR13", "998"}});
  f.Entry("E001", "202406", "BNK2", "-750");
  f.Open();
  BankRow(f, "7171", "001", "111", "2250");
  BankRow(f, "7172", "", "112", "1");
  BankRow(f, "7173", "", "113", "1");
  BankRow(f, "7174", "", "114", "1");
  f.At("E001");
  f.form->FillBankDetail();
  // It takes the last pair, ppLabel8 and ppLabel16, even though four split rows are present.
  EXPECT_EQ(f.form->ppLabel8->caption, "BANK : 7339002 AC# : 998");
  EXPECT_EQ(f.form->ppLabel16->caption, "750.00");
}

TEST(FooterSummaries, FillTheLeaveInformation) {
  SlipFigures f;
  OneEmployee(f, {{"LEAVE_SCHEME", "STD"}});
  f.Custom("", "PAYSLIP", "ANNULV_INFO", "YES");
  f.Row("LEAVESET", {{"PERIOD", "2024"}, {"START_DATE", "2024-01-01"}, {"END_DATE", "2024-12-31"}});
  const auto ledger = [&](const char* code, const char* month, Fields figures) {
    Fields fields = {{"FIN_PERIOD", "2024"},
                     {"EMPCODE", "E001"},
                     {"LEAVE_CODE", code},
                     {"YEAR", "2024"},
                     {"MONTH", month}};
    fields.insert(fields.end(), figures.begin(), figures.end());
    f.Row("EMP_LVTX", fields);
  };
  ledger("ANNU", "06",
         {{"TXBF", "5"},
          {"TXADJU", "1"},
          {"TXTAKE", "3.5"},
          {"TXTOTAL", "19"},
          {"TXBALANCE", "15.5"}});
  ledger("SICK", "06", {{"TXTAKE", "2"}, {"TXBALANCE", "12"}});
  f.Open();
  // Annual leave region shown, sick leave region hidden; the sick labels are still filled.
  f.form->prgnANNULV->visible = true;
  f.form->prgnSICKLV->visible = false;
  f.At("E001");
  f.form->FillLeaveSummary();
  TFormPayslip& form = *f.form;
  EXPECT_TRUE(form.plnLV1->visible);
  EXPECT_TRUE(form.plblLV_Header3->visible);
  // Brought forward prints 4.00, not the ledger's TXBF of 5, so it is worked out rather than
  // copied.
  EXPECT_EQ(form.plblBF->caption, "4.00");
  EXPECT_EQ(form.plblTAKEN->caption, "3.50");
  EXPECT_EQ(form.plblENTITLE->caption, "19.00");
  EXPECT_EQ(form.plblADJUST->caption, "1.00");
  EXPECT_EQ(form.plblBAL->caption, "15.50");
  EXPECT_EQ(form.LabelANNUYTD->caption, "3.50");
  EXPECT_EQ(form.LabelANNUCUR->caption, "3.50");
  EXPECT_EQ(form.LabelANNUBAL->caption, "15.50");
  EXPECT_EQ(form.LabelSICKYTD->caption, "2.00");
  EXPECT_EQ(form.LabelSICKBAL->caption, "12.00");
  // With the annual leave region hidden, a second fill hides the leave lines and the info label
  // too.
  form.prgnANNULV->visible = false;
  form.FillLeaveSummary();
  EXPECT_FALSE(form.plnLV1->visible);
  EXPECT_FALSE(form.plblLV_Info->visible);
}

TEST(FooterSummaries, PrintTheWorkingDays) {
  struct Case {
    bool print;
    const char* profile;
    const char* empNo;
    const char* label;
    const char* days;
  };
  for (const Case& c : {
           // E001 prints its end-month PAYDAY of 20.5; with printing off both texts are empty;
           // E002 has no header, so no caption and 0.00; PAYSLIP_GAP adds all June cycles, 20.5 +
           // 10.5 + 1 = 32, leaving out May's 22.
           Case{true, "", "E001", "WORKING DAYS", "20.50"},
           Case{false, "", "E001", "", ""},
           Case{true, "", "E002", "", "0.00"},
           Case{true, "PAYSLIP_GAP", "E001", "WORKING DAYS", "32.00"},
       }) {
    SlipFigures f;
    OneEmployee(f);
    f.Employee("E002");
    f.Line("E002", "202406", "A00", {{"DESC1", "BASIC PAY"}});
    f.Header("E001", "202406", "M", {{"PAYDAY", "10.5"}});
    f.Header("E001", "202406", "B", {{"PAYDAY", "1"}});
    f.Header("E001", "202405", "E", {{"PAYDAY", "22"}});
    if (*c.profile != '\0') f.Custom("CUSTOMID6", "", c.profile, "");
    f.options.printWorkingDays = c.print;
    f.Open();
    f.At(c.empNo);
    EXPECT_EQ(f.Text(&TFormPayslip::plbl2GetText), c.label) << c.empNo << c.profile;
    EXPECT_EQ(f.Text(&TFormPayslip::ppLabel33GetText), c.days) << c.empNo << c.profile;
  }
}

// The report run calls the group footer handler as its BeforePrint too: the
// message of the first payslip still shows once.
TEST(FooterSummaries, PrintBankLinesAndTellEachMismatchOnceInAReportRun) {
  // E001's 2000 and E003's 899 miss their nett wages of 3000 and 900, while E002's cash 800
  // matches, so two messages show, E001's once though its handler runs twice.
  SlipFigures f;
  OneEmployee(f);
  f.Employee("E002");
  f.Line("E002", "202406", "A00", {{"DESC1", "BASIC PAY"}, {"AMT1", "800"}});
  f.Header("E002", "202406", "E", {{"NETT_WAGE", "800"}});
  f.Employee("E003");
  f.Line("E003", "202406", "A00", {{"DESC1", "BASIC PAY"}, {"AMT1", "900"}});
  f.Header("E003", "202406", "E", {{"NETT_WAGE", "900"}});
  f.options.printBankDetail = true;
  f.Open();
  BankRow(f, "7171", "001", "111", "2000");
  f.Row("EMP_BKDS", {{"EMPCODE", "E002"}, {"BANK_ID", "CASH"}, {"AMOUNT", "800"}});
  // E003's row has no branch or account, so its line prints as "BANK : 7171 AC# : ".
  f.Row("EMP_BKDS", {{"EMPCODE", "E003"}, {"BANK_ID", "7171"}, {"AMOUNT", "899"}});
  const std::string dump = f.Print();
  EXPECT_EQ(f.Messages(),
            (std::vector<std::string>{"Employee#E001 Bank amount not tally! NBANKAMT :2000.00",
                                      "Employee#E003 Bank amount not tally! NBANKAMT :899.00"}));
  EXPECT_EQ(SlipFigures::Printed(dump, "ppLabel20"),
            (std::vector<std::string>{"BANK : 7171001 AC# : 111",
                                      "BANK : CASH AC# : ", "BANK : 7171 AC# : "}));
  EXPECT_EQ(SlipFigures::Printed(dump, "ppLabel1"),
            (std::vector<std::string>{"2,000.00", "800.00", "899.00"}));
}

}  // namespace
}  // namespace payslip::slip
