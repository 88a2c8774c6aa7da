/*
 * Prepares the payslip form before printing. FormCreate runs its creation steps in a fixed order:
 * reading PAYSLIP settings through CustomParameter, loading a layout template when one is
 * configured, creating the TSRS helper for the payroll year, and setting label visibility and calc
 * data fields from the print options. CustomParameter runs one settings query per lookup and
 * closes it again. CycleChoiceOfOptions packs the ticked pay cycles into a string for the cycle
 * conditions. The profile pair helpers let a PAYSLIP setting override a client profile, and
 * FormDestroy releases the helper at most once.
 */
#include <charconv>

#include "data/table_access.h"
#include "platform/os/host_folder.h"
#include "platform/report/report_template.h"
#include "report/form_payslip.h"
#include "report/layout_parts.h"
#include "util/calendar.h"
#include "util/text.h"

namespace payslip::slip {

std::string TFormPayslip::CustomParameter(const std::string& module, const std::string& parameter) {
  // Closed first so the parameters apply to a fresh open. A missing row gives empty text, which
  // callers treat as not configured.
  AdsQuerySetting.Close();
  AdsQuerySetting.ParamByName("MODULE").SetText(module);
  AdsQuerySetting.ParamByName("PARAMETER").SetText(parameter);
  AdsQuerySetting.Open();
  std::string value = AdsQuerySetting.IsEmpty()
                          ? std::string()
                          : AdsQuerySetting.FieldByName("PARAMETER_VALUE").AsText();
  AdsQuerySetting.Close();
  return value;
}

payroll::CycleChoice TFormPayslip::CycleChoiceOfOptions() const {
  payroll::CycleChoice choice;
  choice.radioIndex = Options.payPeriodIndex;
  choice.cycleText = Options.selectedCycle;
  // Ticked week cycles become their digits, then B, S, C and D follow for bonus, special and the
  // two claims. Weeks 1 and 3 plus bonus give "13B".
  const char weeks[] = "12345";
  for (int i = 0; i < 5; ++i) {
    if (Options.weekCycles[i]) choice.ticked += weeks[i];
  }
  if (Options.bonusCycle) choice.ticked += 'B';
  if (Options.specialCycle) choice.ticked += 'S';
  if (Options.claim1Cycle) choice.ticked += 'C';
  if (Options.claim2Cycle) choice.ticked += 'D';
  return choice;
}

TFormPayslip::ProfilePair TFormPayslip::PdfNameProfile() const {
  // A non-empty PAYSLIP/PDFNAME setting takes the place of the second client profile and its
  // value.
  if (!pdfNameChoice.empty()) return {"PDFNAME", pdfNameChoice};
  return {Context.clientProfile2, Context.clientProfile2Value};
}

TFormPayslip::ProfilePair TFormPayslip::ArchiveNameProfile() const {
  if (!zipFileChoice.empty()) return {"ZIPFILE", zipFileChoice};
  return {Context.clientProfile3, Context.clientProfile3Value};
}

void TFormPayslip::FormCreate() {
  // The order matters. The optional columns step reads the claimCodes set by the layout parameters
  // step, and the last step reads plblBALANCE visibility set by earlier steps.
  CreateStepsFooterToYtd();
  CreateStepsLayoutParameters();
  CreateStepsOptionalColumns();
  CreateStepsCaptions();
  CreateStepsPictures();
  CreateStepsQueries();
  CreateStepsProfiles();
  CreateStepsLast();
}

void TFormPayslip::FormDestroy() {
  // A second destroy call does nothing.
  if (destroyed_) return;
  destroyed_ = true;
  SRS.reset();
  // The remote pay advice window of the e-payslip profiles is not built yet, so
  // there is nothing more to release.
}

void TFormPayslip::CreateStepsFooterToYtd() {
  // Empty footer text keeps the layout's own caption.
  if (!Options.footerText.empty()) ppLabelFooter->caption = Options.footerText;

  // Kept in the form's own state: written over the profile codes they would switch
  // off ULMSTEDER and PENDRAKO for this form.
  pdfNameChoice = CustomParameter("PAYSLIP", "PDFNAME");
  zipFileChoice = CustomParameter("PAYSLIP", "ZIPFILE");

  // With an RTMFILE setting, the template is taken from TEMPLATE under the context's host folder,
  // or under the OS host folder when that is empty. BindHandlers then runs against the loaded
  // layout.
  if (std::string rtm = CustomParameter("PAYSLIP", "RTMFILE"); !rtm.empty()) {
    std::string folder = Context.hostFolder.empty() ? os::HostFolder() : Context.hostFolder;
    templateFile = os::WithTrailingSeparator(folder) + "TEMPLATE/" + os::NativePath(rtm);
    // A missing or unreadable template fails the run with the engine's message
    // naming the file, rather than printing the built-in layout unnoticed.
    report::LoadTemplate(ppReport1, templateFile);
    BindHandlers();
    ppLabelPERIODMSG->visible = false;
  }

  // Only an exact "YES" sets pdfPassword.
  pdfPassword = CustomParameter("PAYSLIP", "PWD") == "YES";

  // The year is the context's payroll year, or the first four characters of the period, so
  // "201405" gives "2014".
  std::string year =
      Context.payrollYear.empty() ? util::SubText(Context.period, 1, 4) : Context.payrollYear;
  SRS = std::make_unique<TSRS>(connection_, year);
  int periodYear = 0, periodMonth = 0;
  // from_chars leaves the year or month at 0 when it cannot parse them. A month outside 1 to 12
  // skips SetPeriodEnd. Period "201402" gives 28 Feb 2014 as the period end.
  std::from_chars(Context.period.data(),
                  Context.period.data() + std::min<size_t>(4, Context.period.size()), periodYear);
  if (Context.period.size() >= 6) {
    std::from_chars(Context.period.data() + 4, Context.period.data() + 6, periodMonth);
  }
  if (periodMonth >= 1 && periodMonth <= 12) {
    SRS->SetPeriodEnd(
        util::DateOfParts(periodMonth, periodYear, util::MonthLength(periodYear, periodMonth)));
  }

  ppLabelInvoiceDate->visible = false;
  ppLabelInvoiceDate->caption.clear();
  ppLabelEmpLicense->visible = false;
  ppLabelEmpLicense->caption.clear();

  if (Options.printAddress) ppImage3->transparent = true;

  for (report::Label* ytd :
       {ppLabelNETT_WAGE, ppLabelGROSS_WAGE, ppLabelCPFWAGEYTD, ppLabelCPFERYTD, ppLabelCPFEEYTD,
        ppLabelYTDSDL, ppLabelYTDFWL, ppLabelYTDOTH1, ppLabelYTDOTH2, plblBALANCE}) {
    // Every YTD figure follows the print YTD option.
    ytd->visible = Options.printYtd;
  }

  if (Options.multiplePeriod) {
    // Multiple-period runs hide both pay date labels.
    plblPAYDATE->visible = false;
    plblPAYMENTDATE->visible = false;
  }

  data::EnableTablePassword(adstb1lP_HTRX);
  adstb1lP_HTRX.Open();
  // The name template expander belongs to the e-payslip run, which is not built yet.
}

void TFormPayslip::CreateStepsLayoutParameters() {
  AdsQueryCustom.Close();
  AdsQueryCustom.Open();
  // Each row sets one layout parameter chosen by PROGRAM. A later row with the same PROGRAM
  // overwrites an earlier one, and unknown programs are ignored.
  for (AdsQueryCustom.First(); !AdsQueryCustom.Eof(); AdsQueryCustom.Next()) {
    auto text = [&](const char* field) {
      db::Field& value = AdsQueryCustom.FieldByName(field);
      return value.IsNull() ? std::string() : value.AsText();
    };
    const std::string program = text("PROGRAM");
    if (program == "CUSTOMID6") {
      formProfileCode = text("PARAMETER");
    } else if (program == "RELAY") {
      // A value that is not a whole number leaves no delay.
      std::optional<double> delay = layout::Number(text("PARAMETER_VALUE"));
      // "3" gives 3 and "2.5" gives 0.
      relayDelay = delay && *delay == static_cast<int>(*delay) ? static_cast<int>(*delay) : 0;
    } else if (program.size() == 6 && program.starts_with("PYFMT") && program[5] >= '1' &&
               program[5] <= '5') {
      LayoutPayCode& code = layoutPayCodes[program[5] - '1'];
      code.caption = util::TrimSpaces(text("PARAMETER"));
      code.payCode = util::TrimSpaces(text("PARAMETER_VALUE"));
    } else if (program == "DISPFMT") {
      std::string format = util::TrimSpaces(text("PARAMETER_VALUE"));
      // An empty DISPFMT gives "0.00".
      quantityFormat = format.empty() ? "0.00" : format;
    } else if (program == "ADDR_LEFT") {
      addressMemoLeft = util::TrimSpaces(text("PARAMETER_VALUE"));
    }
  }
  AdsQueryCustom.Close();
  if (!addressMemoLeft.empty()) {
    // A position that is not a number leaves the memo where the layout puts it.
    if (std::optional<double> left = layout::Number(addressMemoLeft)) ppMemo1->SetLeftInches(*left);
  }

  // When the first claim code is empty, the medical region is hidden below and the footer skips
  // the medical entitlement.
  claimCodes = {CustomParameter("PAYSLIP", "CLAIM1"), CustomParameter("PAYSLIP", "CLAIM2"),
                CustomParameter("PAYSLIP", "CLAIM3")};

  ppRegion6->visible = CustomParameter("PAYSLIP", "FOOTER") == "YES";
  // A hidden region also gets zero height so it takes no space.
  if (!ppRegion6->visible) ppRegion6->height = 0;

  showFull = CustomParameter("PAYSLIP", "SHOW_FULL") == "YES";
  prgnLEAVEINFO->visible = CustomParameter("PAYSLIP", "ANNULV_INFO") == "YES";
}

void TFormPayslip::CreateStepsOptionalColumns() {
  data::GiveTablePassword(AdsQueryPayslipColumns, "PAYSLIP");
  AdsQueryPayslipColumns.Close();
  AdsQueryPayslipColumns.Open();
  // AMT4/AMT5 are bound only if the PAYSLIP query has an AMT5 field, and AMT7/AMT8 only if it has
  // AMT7. Otherwise their data field is emptied.
  bool hasAmt5 = AdsQueryPayslipColumns.FindField("AMT5") != nullptr;
  bool hasAmt7 = AdsQueryPayslipColumns.FindField("AMT7") != nullptr;
  AdsQueryPayslipColumns.Close();
  ppDBCalc5->dataField = hasAmt5 ? "AMT4" : "";
  ppDBCalc6->dataField = hasAmt5 ? "AMT5" : "";
  ppDBCalc7->dataField = hasAmt7 ? "AMT7" : "";
  ppDBCalc8->dataField = hasAmt7 ? "AMT8" : "";

  AdsQueryClaim.Close();
  AdsQueryClaim.sql.Clear();
  // Sums approved employer amounts of one medical code between two dates, both inclusive.
  AdsQueryClaim.sql.Add(
      "SELECT SUM(EMPLOYER_AMOUNT) AS AMOUNT FROM MEDICAL WHERE EMPCODE=:EMPCODE  ");
  AdsQueryClaim.sql.Add(
      "AND MEDICAL_CODE=:MEDICAL_CODE AND (MEDICAL_DATE>=:DATE1  AND MEDICAL_DATE<=:DATE2) AND "
      "CLAIM_APPROVED=TRUE ");
  ppRegionMedical->visible = !claimCodes[0].empty();
  if (!ppRegionMedical->visible) ppRegionMedical->height = 0;

  plblBALANCE->visible = Options.printYtd;
}

}  // namespace payslip::slip
