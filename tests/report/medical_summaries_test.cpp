// Medical entitlement table, the ULMSTEDER medical pay code row and the ESPP
// summary, read back from the printed payslip.
#include <gtest/gtest.h>

#include "platform/report/report_error.h"
#include "report/form_payslip.h"
#include "report/medical_rules.h"
#include "slip_figures_fixture.h"

namespace payslip::slip {
namespace {

// A company with a CLAIM pay group, a leave year with cut-off day 15, a scheme
// "S1" for claim code "OUTP" with two service bands, and claim codes of category MED.
struct MedicalSite : SlipFigures {
  // Period and payroll year come from the first four characters of `period`. `method` is stored as
  // PRORATE_MEDICAL; the ProrationByMethod test shows "C" giving whole amounts, "D" two decimals
  // and "T" four.
  explicit MedicalSite(const std::string& period = "202406", const std::string& method = "S") {
    context.period = period;
    context.payrollYear = period.substr(0, 4);
    const std::string year = period.substr(0, 4);
    Row("PAYPARA1", {{"YEAR", year}, {"PRORATE_MEDICAL", method}});
    // Cut-off day 15 decides whether the month of joining counts: a hire on the 20th skips that
    // month, as the first test traces.
    Row("LEAVESET", {{"PERIOD", year},
                     {"START_DATE", year + "-01-01"},
                     {"END_DATE", year + "-12-31"},
                     {"CUT_OFF_DATE", "15"}});
    // WithoutTheClaimPayGroupTheRunStops deletes this row so that printing throws.
    Row("PGRP_TRX",
        {{"PAY_GROUP", "CLAIM"}, {"PERIOD", year + "01"}, {"START_DATE", year + "-01-01"}});
    Row("CODE", {{"CATEGORY", "MED"}, {"CODE", "OUTP"}, {"DESC", "OUTPATIENT"}});
    Row("CODE", {{"CATEGORY", "MED"}, {"CODE", "DENT"}, {"DESC", "DENTAL"}});
    Row("MEDSCHEME", {{"SCHEME_CODE", "S1"}, {"CLAIM_CODE", "OUTP"}, {"TRNNO", "7"}});
    // Two service bands for TRNNO 7: below five years of service the maximum is 800, from five
    // years on it is 1500. A 2015 hire reaches the second band.
    Row("MEDTBL", {{"TRNNO", "7"}, {"FROM", "0"}, {"TO", "4.99"}, {"MAX_CLAIM", "800"}});
    Row("MEDTBL", {{"TRNNO", "7"}, {"FROM", "5"}, {"TO", "99"}, {"MAX_CLAIM", "1500"}});
    // Maps the first table row to OUTP. CLAIM2 and CLAIM3 stay unset unless a test adds them, so
    // rows 2 and 3 print blank.
    Custom("", "PAYSLIP", "CLAIM1", "OUTP");
  }
  // An employee of scheme S1 hired on `hired`, with one payslip line.
  void Staff(const std::string& empNo, const std::string& hired, const std::string& scheme = "S1") {
    Employee(empNo, {{"HIRED_DATE", hired}, {"BENEFIT_SCHEME", scheme}});
    // The line is written for context.period, which gives the employee a page to print.
    Line(empNo, context.period, "A00", {{"DESC1", "BASIC PAY"}, {"AMT1", "3000"}});
  }
  void Claim(const std::string& empNo, const std::string& code, const std::string& date,
             const std::string& amount, const std::string& approved = "T") {
    // `approved` defaults to "T". With "F" the first test expects the claim to be left out of the
    // taken amount.
    Row("MEDICAL", {{"EMPCODE", empNo},
                    {"MEDICAL_CODE", code},
                    {"MEDICAL_DATE", date},
                    {"EMPLOYER_AMOUNT", amount},
                    {"CLAIM_APPROVED", approved}});
  }
  // The medical table as printed: for each claim row its four texts ("-" when the
  // label did not print).
  std::vector<std::vector<std::string>> Table(const std::string& dump) {
    std::vector<std::vector<std::string>> rows;
    // Three rows are always read, one for each of CLAIM1 to CLAIM3. A missing label becomes "-",
    // so an unprinted label can be told apart from an empty caption.
    for (const char* n : {"1", "2", "3"}) {
      std::vector<std::string> row;
      for (const std::string& name : {std::string("plbl_Claim") + n, std::string("plblENT") + n,
                                      std::string("plblTAKEN") + n, std::string("plblBAL") + n}) {
        const std::vector<std::string> texts = Printed(dump, name);
        row.push_back(texts.empty() ? "-" : texts.front());
      }
      rows.push_back(row);
    }
    return rows;
  }
};

// Trace: the hire on 20 March falls after the day-15 cut-off, so entitlement runs April to
// December, 9/12 of 800 = 600.00. Taken counts only approved OUTP claims up to the June period: 40
// + 60 = 100.00. The July claim, the unapproved 25 and the DENT claim are left out. Balance 600 -
// 100 = 500.00.
TEST(MedicalEntitlement, MonthsProratedForAJoinerAfterTheCutOff) {
  MedicalSite f;
  f.Staff("E001", "2024-03-20");
  f.Claim("E001", "OUTP", "2024-02-10", "40");
  f.Claim("E001", "OUTP", "2024-06-30", "60");
  f.Claim("E001", "OUTP", "2024-07-01", "99");
  f.Claim("E001", "OUTP", "2024-05-05", "25", "F");
  f.Claim("E001", "DENT", "2024-05-05", "70");
  f.Open();
  const std::string dump = f.Print();
  // April to December of 800.00: 600.00; approved claims of January to June: 100.00.
  EXPECT_EQ(
      f.Table(dump),
      (std::vector<std::vector<std::string>>{
          {"OUTPATIENT", "600.00", "100.00", "500.00"}, {"", "-", "-", "-"}, {"", "-", "-", "-"}}));
}

TEST(MedicalEntitlement, DaysProratedToAWholeAmount) {
  // Method "C" in 2023: a 1 July hire serves 31+31+30+31+30+31 = 184 of 365 days, and 1000 *
  // 184/365 = 504.11 prints as the whole 504.00.
  MedicalSite f("202306", "C");
  f.Row("MEDSCHEME", {{"SCHEME_CODE", "S2"}, {"CLAIM_CODE", "OUTP"}, {"TRNNO", "8"}});
  f.Row("MEDTBL", {{"TRNNO", "8"}, {"FROM", "0"}, {"TO", "99"}, {"MAX_CLAIM", "1000"}});
  f.Staff("E001", "2023-07-01", "S2");
  f.Open();
  // 184 of 365 days of 1,000.00.
  EXPECT_EQ(f.Table(f.Print()).front(),
            (std::vector<std::string>{"OUTPATIENT", "504.00", "0.00", "504.00"}));
}

TEST(MedicalEntitlement, LongServiceTakesTheFullBandAndOverridesWin) {
  MedicalSite f;
  f.Custom("", "PAYSLIP", "CLAIM2", "DENT");
  // XRAY has no CODE row and no scheme entry, so its row prints the code itself with zero amounts.
  f.Custom("", "PAYSLIP", "CLAIM3", "XRAY");
  // Hired in 2015, so over five years of service by 2024 and the 1500 band applies to OUTP.
  f.Staff("E001", "2015-03-02");
  // A year's EMPCLAIM row replaces the DENT entitlement with 250; with 80 taken, 250 - 80 = 170.
  f.Row("EMPCLAIM",
        {{"EMPCODE", "E001"}, {"YEAR", "2024"}, {"MEDICAL_CODE", "DENT"}, {"ENTITLE", "250"}});
  f.Claim("E001", "DENT", "2024-04-01", "80");
  f.Open();
  EXPECT_EQ(f.Table(f.Print()),
            (std::vector<std::vector<std::string>>{{"OUTPATIENT", "1500.00", "0.00", "1500.00"},
                                                   {"DENTAL", "250.00", "80.00", "170.00"},
                                                   {"XRAY", "0.00", "0.00", "0.00"}}));
}

TEST(MedicalEntitlement, EntitlementTableInUse) {
  MedicalSite f;
  // With CLAIM/ENTITLEMENT set to Y, amounts come from MEDENT: 120 brought forward + 500 current =
  // 620, and 620 minus the 20 claim = 600.
  f.Custom("", "CLAIM", "ENTITLEMENT", "Y");
  f.Staff("E001", "2015-03-02");
  f.Row("MEDENT", {{"EMP_NO", "E001"},
                   {"YEAR", "2024"},
                   {"CLAIM_CODE", "OUTP"},
                   {"BF", "120"},
                   {"CURRENT", "500"}});
  f.Claim("E001", "OUTP", "2024-06-01", "20");
  f.Open();
  EXPECT_EQ(f.Table(f.Print()).front(),
            (std::vector<std::string>{"OUTPATIENT", "620.00", "20.00", "600.00"}));
}

TEST(MedicalEntitlement, WithoutTheClaimPayGroupTheRunStops) {
  MedicalSite f;
  f.Staff("E001", "2015-03-02");
  // Removing every PGRP_TRX row leaves no CLAIM pay group, so Print must throw ReportError rather
  // than print.
  db::Query drop(f.database.Connection(), "drop");
  drop.sql.Add("DELETE FROM PGRP_TRX");
  drop.ExecSQL();
  f.Open();
  try {
    f.Print();
    FAIL() << "printed";
  } catch (const report::ReportError& error) {
    EXPECT_STREQ(error.what(), "Undefined [CLAIM] Pay-group. Please create the CLAIM pay group!");
  }
}

TEST(MedicalEntitlement, MissingCompanySetupIsNamedOnce) {
  MedicalSite f;
  f.Staff("E001", "2015-03-02");
  db::Query drop(f.database.Connection(), "drop");
  // With PAYPARA1 emptied the run still prints, and the missing profile is reported once for the
  // whole run.
  drop.sql.Add("DELETE FROM PAYPARA1");
  data::EnableTablePassword(drop);
  drop.ExecSQL();
  f.Open();
  f.Print();
  EXPECT_EQ(f.Messages(), std::vector<std::string>{"Unable to define the Company profile!"});
}

// ULMSTEDER with a claim table: the pay code row and the claim table each read
// their own statement; a PDF name template switches neither off.
TEST(MedicalPayCodeRow, SharesTheRunWithTheClaimTable) {
  MedicalSite f;
  f.context.clientProfile2 = "ULMSTEDER";
  f.context.payCode1 = "MEDAL";
  f.Custom("", "PAYSLIP", "PDFNAME", "<#EMP_NO>.pdf");
  f.options.printSickLeave = true;
  f.Row("CODE", {{"CATEGORY", "MED"}, {"CODE", "MEDAL"}, {"DESC", "MEDICAL ALLOWANCE"}});
  f.Staff("E001", "2015-03-02");
  // Year to date sums the MEDAL entries of the payroll year up to 202406: 30 + 45 = 75.00. The
  // July 99 comes after the period. Current is June's 45.00.
  f.Entry("E001", "202402", "MEDAL", "30");
  f.Entry("E001", "202406", "MEDAL", "45");
  f.Entry("E001", "202407", "MEDAL", "99");
  f.Claim("E001", "OUTP", "2024-06-01", "20");
  f.Open();
  // The dialog layout is applied before printing so that the sick-leave labels are in place to
  // carry the MEDAL figures.
  f.form->ApplyDialogLayout();
  const std::string dump = f.Print();
  EXPECT_EQ(SlipFigures::Printed(dump, "plblSICKLV"),
            std::vector<std::string>{"MEDICAL ALLOWANCE"});
  EXPECT_EQ(SlipFigures::Printed(dump, "LabelSICKYTD"), std::vector<std::string>{"75.00"});
  EXPECT_EQ(SlipFigures::Printed(dump, "LabelSICKCUR"), std::vector<std::string>{"45.00"});
  EXPECT_EQ(SlipFigures::Printed(dump, "LabelSICKBAL"), std::vector<std::string>{"0.00"});
  // The claim table still reads its own data alongside the pay code row: the 1500 band, 20
  // claimed, 1480 left.
  EXPECT_EQ(f.Table(dump).front(),
            (std::vector<std::string>{"OUTPATIENT", "1500.00", "20.00", "1480.00"}));
}

// ESPP pay group periods 01, 06, 07 and 12 of 2024 and 2025. The tests trace these as a January to
// June window and a July to December window for each year.
struct EsppSite : SlipFigures {
  EsppSite() {
    context.clientProfile = "ESPP";
    options.printYtd = true;
    for (const std::string year : {"2024", "2025"}) {
      for (const char* month : {"01", "06", "07", "12"}) {
        Row("PGRP_TRX", {{"PAY_GROUP", "ESPP"},
                         {"PERIOD", year + month},
                         {"START_DATE", year + "-" + month + "-01"}});
      }
    }
    Employee("E001");
  }
  void Deduction(const std::string& period, const std::string& code, const std::string& amount) {
    // Amounts are stored negative, as deductions; the summary is expected to print them positive.
    Row("P_DTRXAW", {{"EMPCODE", "E001"},
                     {"PERIOD", period},
                     {"CYCLE", "E"},
                     {"ALLW_DED_CODE", code},
                     {"AMOUNT", amount}});
  }
  std::vector<std::string> Rows(const std::string& dump) {
    std::vector<std::string> texts;
    // Six labels in order: the first window's name and its two amounts, then the same three for
    // the second window.
    for (const char* name :
         {"ppLabel49", "ppLabel4", "ppLabelYTDOTH1", "ppLabel52", "ppLabel50", "ppLabelYTDOTH2"}) {
      const std::vector<std::string> printed = Printed(dump, name);
      texts.push_back(printed.empty() ? "-" : printed.front());
    }
    return texts;
  }
};

// Period 202408. Window one holds 202403 ESPP 100 + 202406 ESPPW 50 = 150.00, with nothing in this
// period. Window two holds 202407 80 + 202408 120 = 200.00, of which 120.00 falls in this period.
// LOAN is ignored.
TEST(EsppSummary, DeductionsOfBothWindowsAsPositiveAmounts) {
  EsppSite f;
  f.Line("E001", "202408", "A00", {{"DESC1", "BASIC PAY"}, {"AMT1", "3000"}});
  f.context.period = "202408";
  f.Deduction("202403", "ESPP", "-100");
  f.Deduction("202406", "ESPPW", "-50");
  f.Deduction("202407", "ESPP", "-80");
  f.Deduction("202408", "ESPP", "-120");
  f.Deduction("202408", "LOAN", "-999");
  f.Open();
  EXPECT_EQ(f.Rows(f.Print()),
            (std::vector<std::string>{"ESPP 1", "0.00", "150.00", "ESPP 2", "120.00", "200.00"}));
}

// From October the 2025 windows are used, so the 202410 deduction falls in neither window and
// every amount prints 0.00.
TEST(EsppSummary, FromOctoberTheNextYearsWindowsApply) {
  EsppSite f;
  f.Line("E001", "202410", "A00", {{"DESC1", "BASIC PAY"}, {"AMT1", "3000"}});
  f.context.period = "202410";
  f.Deduction("202410", "ESPP", "-100");
  f.Open();
  EXPECT_EQ(f.Rows(f.Print()),
            (std::vector<std::string>{"ESPP 1", "0.00", "0.00", "ESPP 2", "0.00", "0.00"}));
}

TEST(MedicalRules, ServiceFactorByBasis) {
  ServiceFacts facts;
  // Hired 20 March, after cut-off 15. On the months basis, April to December counts: 9/12 = 0.75.
  facts.hired = std::chrono::year(2024) / 3 / 20;
  facts.cutOff = 15;
  facts.periodYear = 2024;
  facts.periodMonth = 6;
  EXPECT_DOUBLE_EQ(ServiceFactor(facts, ServiceBasis::kMonths, true), 0.75);
  // The band basis gives 3/12 for the same hire at the June period.
  EXPECT_DOUBLE_EQ(ServiceFactor(facts, ServiceBasis::kBand, false), 3 / 12.0);
  facts.cutOff = 50;  // counts as 15
  EXPECT_DOUBLE_EQ(ServiceFactor(facts, ServiceBasis::kMonths, true), 0.75);
  // Cut-off 0 lets March count, so March to December gives 10/12.
  facts.cutOff = 0;
  EXPECT_DOUBLE_EQ(ServiceFactor(facts, ServiceBasis::kMonths, true), 10 / 12.0);
  // Leaving on or before the cut-off day leaves that month out.
  facts.cutOff = 15;
  facts.terminated = std::chrono::year(2024) / 9 / 10;
  // Termination on 10 September: April to August = 5/12.
  EXPECT_DOUBLE_EQ(ServiceFactor(facts, ServiceBasis::kMonths, true), 5 / 12.0);
  facts.terminated.reset();
  // Days basis: 20 March to 31 December is 12+30+31+30+31+31+30+31+30+31 = 287 days, over the 366
  // days of leap year 2024.
  EXPECT_DOUBLE_EQ(ServiceFactor(facts, ServiceBasis::kDays, true), 287 / 366.0);
  facts.confirmOnDate = true;
  // With confirmOnDate set, the same 287 days are divided by 365.
  EXPECT_DOUBLE_EQ(ServiceFactor(facts, ServiceBasis::kDays, true), 287 / 365.0);
  facts.hired = std::chrono::year(2025) / 1 / 1;
  // A hire after the period's year gives a factor of 0.
  EXPECT_DOUBLE_EQ(ServiceFactor(facts, ServiceBasis::kBand, false), 0);
}

TEST(MedicalRules, ProrationByMethod) {
  const Money max = Money::Parse("1000");
  // 1000 * 184/365 = 504.1096...: "C" keeps the whole 504, "D" two decimals, "T" four.
  EXPECT_EQ(ProrateMaximum(max, 184 / 365.0, "C"), Money::Parse("504"));
  EXPECT_EQ(ProrateMaximum(max, 184 / 365.0, "D"), Money::Parse("504.11"));
  EXPECT_EQ(ProrateMaximum(max, 184 / 365.0, "T"), Money::Parse("504.1096"));
  // An empty method leaves the maximum unprorated even at factor 0.5. Factor 1.2 under "S" still
  // yields the maximum, not 1200.
  EXPECT_EQ(ProrateMaximum(max, 0.5, ""), max);
  EXPECT_EQ(ProrateMaximum(max, 1.2, "S"), max);
}

}  // namespace
}  // namespace payslip::slip
