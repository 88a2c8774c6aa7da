/*
 * Tests how the payslip form is set up when created: which components each print option shows,
 * captions and switches from custom and program rows, profile-specific captions, the optional
 * sums' data fields, loading a site template and which handlers are published. Each test sets
 * options_, context_, custom rows or files on the PayslipFormTest fixture first, then calls
 * MakeForm and inspects the form it returns.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/report/report_error.h"
#include "platform/report/report_template.h"
#include "report/form_fixture.h"

namespace payslip::slip {
namespace {

using testing::PayslipFormTest;

using FormCreateTest = PayslipFormTest;

// One print option and the components it shows.
struct OptionCase {
  // The option's text is used only in failure messages.
  const char* option;
  std::function<void(PayslipPrintOptions&, bool)> set;
  std::vector<std::string> components;
};

// Each case pairs a dialog option with a setter and the components it toggles; the test below runs
// every case with the option on and off.
std::vector<OptionCase> OptionCases() {
  return {
      {"Print YTD amount?",
       [](PayslipPrintOptions& o, bool on) { o.printYtd = on; },
       {"ppLabelNETT_WAGE", "ppLabelGROSS_WAGE", "ppLabelCPFWAGEYTD", "ppLabelCPFERYTD",
        "ppLabelCPFEEYTD", "ppLabelYTDOTH1", "ppLabelYTDOTH2", "plblBALANCE"}},
      {"Print Category?",
       [](PayslipPrintOptions& o, bool on) { o.printCategory = on; },
       {"pplabelCategory", "plblCATE1", "ppDBTextCategoryDesc"}},
      {"Print Occupation?",
       [](PayslipPrintOptions& o, bool on) { o.printOccupation = on; },
       {"ppLabelOCCP", "ppLabelOCCP1", "ppDBTextOccp"}},
      {"Print MSO?", [](PayslipPrintOptions& o, bool on) { o.printMso = on; }, {"ppLabelMSO"}},
      {"Print Password?",
       [](PayslipPrintOptions& o, bool on) { o.printPassword = on; },
       {"plblPassword"}},
      {"Print NRIC? ",
       [](PayslipPrintOptions& o, bool on) { o.printNric = on; },
       {"ppLabelNRIC", "ppDBTextNRIC", "ppLabel19"}},
      {"Print FWL",
       [](PayslipPrintOptions& o, bool on) {
         // FWL and SDF also turn YTD on, since their YTD labels are among the components checked
         // and YTD off hides the YTD SDL label, as the next test shows.
         o.printFwl = on;
         o.printYtd = true;
       },
       {"ppLabelFWL_LABEL", "ppLabelFWL", "ppLabelYTDFWL"}},
      {"Print SDF",
       [](PayslipPrintOptions& o, bool on) {
         o.printSdf = on;
         o.printYtd = true;
       },
       {"ppLabelSDL_LABEL", "ppLabelSDL", "ppLabelYTDSDL"}},
  };
}

TEST_F(FormCreateTest, EachPrintOptionShowsItsComponents) {
  for (const OptionCase& c : OptionCases()) {
    for (bool on : {true, false}) {
      // Options are reset on every pass so one case's flags cannot show components of another.
      options_ = {};
      c.set(options_, on);
      auto form = MakeForm();
      for (const std::string& name : c.components) {
        report::Component* component = form->ppReport1.FindComponent(name);
        // A missing component stops this test rather than dereferencing the null pointer.
        ASSERT_NE(component, nullptr) << name;
        EXPECT_EQ(component->visible, on) << c.option << " " << on << ": " << name;
      }
    }
  }
}

TEST_F(FormCreateTest, YearToDateOffKeepsTheCurrentSdlButHidesItsYearToDate) {
  options_.printYtd = false;
  options_.printSdf = true;
  auto form = MakeForm();
  EXPECT_TRUE(form->ppLabelSDL->visible);
  EXPECT_TRUE(form->ppLabelSDL_LABEL->visible);
  EXPECT_FALSE(form->ppLabelYTDSDL->visible);
}

TEST_F(FormCreateTest, MultiplePeriodHidesThePaymentDate) {
  options_.multiplePeriod = true;
  auto form = MakeForm();
  EXPECT_FALSE(form->plblPAYDATE->visible);
  EXPECT_FALSE(form->plblPAYMENTDATE->visible);
}

TEST_F(FormCreateTest, DefaultsHideTheProfileRegionsAndTheStatusLine) {
  auto form = MakeForm();
  EXPECT_FALSE(form->ppRegion3->visible);
  EXPECT_FALSE(form->ppRegionMedical->visible);
  EXPECT_FALSE(form->ppRegion6->visible);
  // Region 6 is hidden and also has zero height.
  EXPECT_EQ(form->ppRegion6->height, 0);
  EXPECT_FALSE(form->prgnLEAVEINFO->visible);
  EXPECT_FALSE(form->ppLabelInvoiceDate->visible);
  EXPECT_FALSE(form->ppLabelEmpLicense->visible);
  // The status text has no data field and its label no caption.
  EXPECT_TRUE(form->ppDBTextSTATUS->dataField.empty());
  EXPECT_EQ(form->ppLabelSTATUS->caption, "");
  EXPECT_FALSE(form->plblHIRED_DATE->visible);
  EXPECT_FALSE(form->pdbtxtHIRED_DATE->visible);
  EXPECT_EQ(form->ppLabelFWL_LABEL->caption, "FWL");
  EXPECT_EQ(form->ppLabelSDL_LABEL->caption, "SDL");
  EXPECT_FALSE(form->pdfPassword);
  EXPECT_FALSE(form->showFull);
}

TEST_F(FormCreateTest, CustomParametersSetCaptionsAndSwitches) {
  SetCustom("PAYSLIP", "TOT_EARN_DISPLAY", "GROSS PAY");
  SetCustom("PAYSLIP", "EARN_DISPLAY", "INCOME");
  SetCustom("PAYSLIP", "BALANCE", "Year to Date");
  SetCustom("PAYSLIP", "HIRED_DATE", "YES");
  SetCustom("PAYSLIP", "FOOTER", "YES");
  SetCustom("PAYSLIP", "SHOW_FULL", "YES");
  SetCustom("PAYSLIP", "ANNULV_INFO", "YES");
  SetCustom("PAYSLIP", "PWD", "YES");
  SetCustom("PAYSLIP", "PDFNAME", "<#EMP_NO>.pdf");
  SetCustom("PAYSLIP", "ZIPFILE", "slips.zip");
  SetCustom("PAYSLIP", "CLAIM1", "MED");
  options_.footerText = "Thank you";
  auto form = MakeForm();
  EXPECT_EQ(form->plblEARNING1->caption, "GROSS PAY");
  EXPECT_EQ(form->plblEARNING->caption, "INCOME");
  EXPECT_EQ(form->plblBALANCE->caption, "Year to Date");
  // Current here, against Current Month Earning in the next test where only FOOTER and PWD are
  // set.
  EXPECT_EQ(form->plblCurrent->caption, "Current");
  EXPECT_TRUE(form->pdbtxtHIRED_DATE->visible);
  EXPECT_TRUE(form->ppRegion6->visible);
  EXPECT_TRUE(form->showFull);
  EXPECT_TRUE(form->prgnLEAVEINFO->visible);
  EXPECT_TRUE(form->pdfPassword);
  // The PDF and archive name profiles each return the code and its value.
  EXPECT_EQ(form->PdfNameProfile().code, "PDFNAME");
  EXPECT_EQ(form->PdfNameProfile().value, "<#EMP_NO>.pdf");
  EXPECT_EQ(form->ArchiveNameProfile().code, "ZIPFILE");
  EXPECT_EQ(form->ArchiveNameProfile().value, "slips.zip");
  EXPECT_EQ(form->claimCodes[0], "MED");
  // The footer caption comes from options_.footerText, not from a custom row.
  EXPECT_EQ(form->ppLabelFooter->caption, "Thank you");
}

TEST_F(FormCreateTest, SwitchesCompareExactly) {
  // Only an exact "YES" switches on; "Yes" and "yes" leave the defaults.
  SetCustom("PAYSLIP", "FOOTER", "Yes");
  SetCustom("PAYSLIP", "PWD", "yes");
  auto form = MakeForm();
  EXPECT_FALSE(form->ppRegion6->visible);
  EXPECT_FALSE(form->pdfPassword);
  EXPECT_EQ(form->plblCurrent->caption, "Current Month Earning");
  EXPECT_EQ(form->plblEARNING1->caption, "TOTAL EARNINGS");
}

TEST_F(FormCreateTest, LayoutParametersComeFromTheCustomRows) {
  // Caption and value are trimmed, so " CPF WAGE* " becomes "CPF WAGE*"; PYFMT1 fills slot 0 and
  // PYFMT4 slot 3, leaving slot 1 empty.
  SetProgram("PYFMT1", " CPF WAGE* ", " WAGE1 ");
  SetProgram("PYFMT4", "Transport", "TPT");
  SetProgram("DISPFMT", "", " 0.0 ");
  // ADDR_LEFT is taken as inches: 1.5 x 25.4 gives a memo left of 38.1.
  SetProgram("ADDR_LEFT", "", "1.5");
  SetProgram("CUSTOMID6", "PAYSLIP_GAP", "");
  // RELAY is read as a whole number into relayDelay.
  SetProgram("RELAY", "", "250");
  auto form = MakeForm();
  EXPECT_EQ(form->layoutPayCodes[0].caption, "CPF WAGE*");
  EXPECT_EQ(form->layoutPayCodes[0].payCode, "WAGE1");
  EXPECT_EQ(form->layoutPayCodes[3].payCode, "TPT");
  EXPECT_EQ(form->layoutPayCodes[1].payCode, "");
  EXPECT_EQ(form->quantityFormat, "0.0");
  EXPECT_NEAR(form->ppMemo1->left, 1.5 * 25.4, 1e-9);
  // CUSTOMID6 contributes its caption, not its value, as the form profile code.
  EXPECT_EQ(form->formProfileCode, "PAYSLIP_GAP");
  EXPECT_EQ(form->relayDelay, 250);
}

TEST_F(FormCreateTest, OldPayslipHidesAndMarksThePeriodLabels) {
  SetCustom("PAYROLL", "OLD_PAYSLIP", "Y");
  auto form = MakeForm();
  for (report::Label* label : {form->plblPAYSLIPDESC, form->plblPAYMENTDATE, form->plblOTPERIOD,
                               form->plblPAYSLIP1, form->plblOTDESC, form->plblPAYDATE}) {
    EXPECT_FALSE(label->visible) << label->Name();
  }
  EXPECT_TRUE(form->overtimeLabelsMarked);
}

TEST_F(FormCreateTest, KlbProfileRenamesTheSchoolCaptions) {
  // With clientProfile2 set to KLB the school captions replace the defaults, TOTAL PAY replacing
  // TOTAL EARNINGS.
  context_.clientProfile2 = "KLB";
  auto form = MakeForm();
  EXPECT_EQ(form->plblDEPT->caption, "SCHOOL:");
  EXPECT_EQ(form->plblEMPNO->caption, "INTERN#");
  EXPECT_EQ(form->ppLabel_DAYS->caption, "DAYS");
  EXPECT_EQ(form->plblEARNING1->caption, "TOTAL PAY");
  EXPECT_FALSE(form->ppLabel22->visible);
}

TEST_F(FormCreateTest, OptionalAmountColumnsBindTheirSums) {
  auto form = MakeForm();
  EXPECT_EQ(form->ppDBCalc5->dataField, "AMT4");
  EXPECT_EQ(form->ppDBCalc6->dataField, "AMT5");
  EXPECT_EQ(form->ppDBCalc7->dataField, "AMT7");
  EXPECT_EQ(form->ppDBCalc8->dataField, "AMT8");
}

TEST_F(FormCreateTest, KeepsTheBankSplitOfOtherPrints) {
  // A bank split row inserted before the form is made is still there afterwards, and the form's
  // own bank distribution table is open.
  db_.Insert("EMP_BKDS", {{"EMPCODE", "E1"}, {"BANK_ID", "DBS"}, {"AMOUNT", "10"}});
  auto form = MakeForm();
  EXPECT_EQ(db_.Count("EMP_BKDS"), 1);
  EXPECT_TRUE(form->tmpEmpBankDistribution.Active());
}

TEST_F(FormCreateTest, SiteTemplateOverridesComponentsByName) {
  SetCustom("PAYSLIP", "RTMFILE", "ACME.json");
  // The template changes ppLabelTitle's caption by name and adds ppLabel83 to a band with a
  // GetText handler given by name.
  WriteFile("TEMPLATE/ACME.json",
            R"({"format": "payslip-report-template", "version": 1,
                "components": [{"name": "ppLabelTitle", "caption": "SALARY SLIP"},
                               {"name": "ppLabel83", "kind": "label", "band": "ppHeaderBand2",
                                "onGetText": "ppLabel83GetText", "width": 40}]})");
  auto form = MakeForm();
  // templateFile is the host folder joined with TEMPLATE/ and the file name.
  EXPECT_EQ(form->templateFile, host_ + "TEMPLATE/ACME.json");
  EXPECT_EQ(form->ppLabelTitle->caption, "SALARY SLIP");
  EXPECT_FALSE(form->ppLabelPERIODMSG->visible);
  auto* added = form->ppReport1.Find<report::Label>("ppLabel83");
  ASSERT_NE(added, nullptr);
  ASSERT_TRUE(added->onGetText);
  std::string text;
  // The handler bound from the name ppLabel83GetText gives the period text.
  added->onGetText(text);
  EXPECT_EQ(text, "June 2024");
}

TEST_F(FormCreateTest, MissingTemplateFailsNamingTheFile) {
  SetCustom("PAYSLIP", "RTMFILE", "MISSING.json");
  // A missing template file throws a ReportError whose message holds the file name.
  try {
    MakeForm();
    FAIL() << "no error";
  } catch (const report::ReportError& error) {
    EXPECT_NE(std::string(error.what()).find("MISSING.json"), std::string::npos) << error.what();
  }
}

TEST_F(FormCreateTest, UnreadableTemplateFailsNamingTheFile) {
  SetCustom("PAYSLIP", "RTMFILE", "BROKEN.json");
  // A file that is not valid JSON fails the same way.
  WriteFile("TEMPLATE/BROKEN.json", "{not json");
  try {
    MakeForm();
    FAIL() << "no error";
  } catch (const report::ReportError& error) {
    EXPECT_NE(std::string(error.what()).find("BROKEN.json"), std::string::npos) << error.what();
  }
}

TEST_F(FormCreateTest, EveryNamedHandlerIsPublished) {
  auto form = MakeForm();
  // These maps hold the handlers by name, such as the ppLabel83GetText that the template above
  // names.
  for (const char* name :
       {"ppHeaderBand2BeforeGenerate", "ppHeaderBand2BeforePrint", "ppMemo1Print",
        "ppDetailBand2BeforeGenerate", "ppGroupFooterBand2BeforeGenerate", "ppRegion3Print"}) {
    EXPECT_TRUE(form->ppReport1.handlers.notify.contains(name)) << name;
  }
  for (const char* name : {"ppLabel9GetText", "ppDBText80GetText", "ppDBText81GetText",
                           "ppLabel83GetText", "ppDBText4GetText", "ppLabelNETT_CURRGetText",
                           "ppDBCalc2GetText", "plbl2GetText", "ppLabel33GetText"}) {
    EXPECT_TRUE(form->ppReport1.handlers.getText.contains(name)) << name;
  }
  // Some components also get their handler bound directly.
  EXPECT_TRUE(form->ppMemo1->onPrint);
  EXPECT_TRUE(form->ppReport1.beforePrint);
  EXPECT_TRUE(form->ppDBTextDAYS->onGetText);
}

}  // namespace
}  // namespace payslip::slip
