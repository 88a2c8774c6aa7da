#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "host/call_context.h"
#include "payroll/pay_cycles.h"
#include "platform/report/pipeline.h"
#include "platform/types/money.h"
#include "report/home_host_rules.h"
#include "report/medical_rules.h"
#include "report/payslip_data_sets.h"
#include "report/payslip_layout.h"
#include "report/payslip_print_options.h"
#include "report/srs_contribution.h"

namespace payslip::db {
class Connection;
class DataSet;
}  // namespace payslip::db

namespace payslip::slip {

// What the form takes from the host's windows besides the call context: the
// company setup row of the payroll year (PAYPARA1, positioned; may be null) and
// the logo settings of the host's ini file (SETTING/ALIGNMENT and POSITION).
struct PayslipHostParts {
  db::DataSet* companySetup = nullptr;
  std::string logoAlignment;
  std::string logoPosition;
};

// The host parts as the running module holds them: the main window's PAYPARA1 and
// the connection holder's logo settings (empty when those windows do not exist).
PayslipHostParts HostPartsOfModule();

// One of the five layout pay codes of the CUSTOM rows PYFMT1 .. PYFMT5, with its
// sums for the current employee group.
struct LayoutPayCode {
  std::string caption;  // trimmed PARAMETER
  std::string payCode;  // trimmed PARAMETER_VALUE
  Money ytdSum;
  Money current;
};

// The payslip report form: the report ppReport1 with its layout, the data sets it
// reads, the form state its handlers share, and the handlers themselves. One per
// run; the constructor builds the layout, publishes the handlers and runs
// FormCreate; the destructor runs FormDestroy.
//
// Where the handlers are defined:
//   header, detail and message fields, FormCreate/Destroy, layouts: src/report (this
//   room's own files);
//   amount fields (ppLabelNETT_CURRGetText .. ppDBText5GetText, GetAmountText,
//   CheckLevyClass, ApplyLevyCaption, SumPayCodeWindow, FillPayCodeSums):
//   src/report/amount_fields.cpp;
//   footer summaries (ppGroupFooterBand2BeforeGenerate, plbl2GetText, ppLabel33GetText,
//   FillLeaveSummary, FillBankDetail, FillPeriodDates, FillEsppOrDailyDates):
//   src/report/footer_summaries.cpp.
class TFormPayslip : public PayslipLayout, public PayslipDataSets {
 public:
  // Builds the form for one run and configures it (FormCreate). Throws
  // ReportError when the site template named by PAYSLIP/RTMFILE is missing or
  // unreadable, and the database's error when a table it opens is missing.
  // REQUIRES: connection open; `connection` outlives the form.
  TFormPayslip(db::Connection& connection, const host::CallContext& context,
               const PayslipPrintOptions& options, PayslipHostParts hostParts = {});
  ~TFormPayslip() override;

  // The call context as this form sees it: a copy that the multi-company logo
  // changes. Its profile codes stay as the call gave them (the file-name choices
  // below are kept apart, so they never switch a profile off).
  host::CallContext Context;
  // The dialog's choices; the run may change them before it prints.
  PayslipPrintOptions Options;
  PayslipHostParts HostParts;

  // Pipelines: the payslip lines, and the company setup row (when given).
  report::DataSetPipeline ppDBPipeline1{"ppDBPipeline1", AdsQueryEmp};
  std::unique_ptr<report::DataSetPipeline> ppDBPipeline2;

  // Form state filled by FormCreate.
  bool pdfPassword = false;  // PAYSLIP/PWD = "YES"
  bool showFull = false;     // PAYSLIP/SHOW_FULL = "YES"
  std::array<std::string, 3> claimCodes;
  std::array<LayoutPayCode, 5> layoutPayCodes;
  std::string quantityFormat = "0.00";  // DISPFMT
  std::string addressMemoLeft;          // ADDR_LEFT, inches
  std::string formProfileCode;          // CUSTOMID6
  int relayDelay = 0;                   // RELAY, milliseconds
  std::string amountFormat = "#,###0.00";
  std::string medicalDescription;
  // Sum of the bank split rows of the current employee (footer summaries).
  Money bankTotal;
  // The site template loaded by FormCreate (empty: the built-in layout).
  std::string templateFile;
  // PAYSLIP/PDFNAME and PAYSLIP/ZIPFILE: the file-name choices of the e-payslip
  // run (empty when unset).
  std::string pdfNameChoice;
  std::string zipFileChoice;
  // Set when MEDENT.adt was opened (entitlement table in use).
  bool entitlementInUse = false;
  // plblOTDESC marked (PAYROLL/OLD_PAYSLIP = "Y"): the overtime labels stay hidden.
  bool overtimeLabelsMarked = false;
  // The designer's settings file (ReportFolder + "\RBuilder.ini"); empty when unset.
  std::string designerSettingsFile;
  std::unique_ptr<TSRS> SRS;

  // A client profile code with its value.
  struct ProfilePair {
    std::string code;
    std::string value;
  };
  // The pair the e-payslip run names its PDF files by: ("PDFNAME", the template)
  // when PAYSLIP/PDFNAME is set, else ClientProfile2 with its value.
  ProfilePair PdfNameProfile() const;
  // The pair the e-payslip run names its archive by: ("ZIPFILE", the name) when
  // PAYSLIP/ZIPFILE is set, else ClientProfile3 with its value.
  ProfilePair ArchiveNameProfile() const;

  // Buttons that start the runs; the runs install what a click does.
  std::function<void()> onButton1Click;
  std::function<void()> onButton2Click;
  void Button1Click();
  void Button2Click();

  // Creation and destruction.
  void FormCreate();
  void FormDestroy();

  // Layout options the dialog applies after creation: sort key, address, leave
  // regions, logo region and header placement.
  void ApplyDialogLayout();
  // The "Custom 1" payslip option, applied after the line query is opened.
  void ApplyCustom1Layout();
  // PAYSLIP/HIDE_CPFWAGE, applied at the start of each run.
  void ApplyCpfWageLayout();
  // Binds every component to its handler by name (after a template loads).
  void BindHandlers();

  // Header, detail and message fields.
  void ppHeaderBand2BeforeGenerate();
  void ppHeaderBand2BeforePrint();
  void ppMemo1Print();
  void ppLabel9GetText(std::string& text);
  void ppLabel13GetText(std::string& text);
  void ppLabelNRICGetText(std::string& text);
  void ppDBTextNRICGetText(std::string& text);
  void ppDBTextDEPTGetText(std::string& text);
  void ppDBTextOccpGetText(std::string& text);
  void ppDBTextCategoryDescGetText(std::string& text);
  void ppDBTextSTATUSGetText(std::string& text);
  void ppDBText1GetText(std::string& text);
  void ppDBText4GetText(std::string& text);
  void ppDBText80GetText(std::string& text);
  void ppDBText81GetText(std::string& text);
  void ppLabel83GetText(std::string& text);
  void ppLabelMessage1GetText(std::string& text);
  void ppLabelMessage2GetText(std::string& text);
  void ppLabelMSOGetText(std::string& text);
  void plblPasswordGetText(std::string& text);
  void ppLabelEmpLicenseGetText(std::string& text);
  void ppDetailBand2BeforeGenerate();
  void ppDBText9GetText(std::string& text);
  void ppDBText14GetText(std::string& text);
  void ppDBTextRATE1GetText(std::string& text);
  void ppLabel10GetText(std::string& text);
  // The code-description handlers decide by the data field of the component that
  // asks; these take it explicitly (the one-argument forms ask as the default one).
  void ppDBTextDEPTGetText(const report::DBText& sender, std::string& text);
  void ppDBTextOccpGetText(const report::DBText& sender, std::string& text);
  // Medical summaries (medical_entitlement.cpp). Fills the medical region for the
  // row's employee and `period`: for claim codes 1 to 3 the entitlement (from
  // MEDENT when the entitlement table is in use, else from the benefit scheme),
  // the approved claims from the CLAIM pay group's start of the year to the end of
  // the period, and the balance. Throws report::ReportError "Undefined [CLAIM]
  // Pay-group. ..." when the CLAIM pay group has no row for January of the year.
  void FillMedicalEntitlement(const std::string& period);
  // Moves the leave years (TableLvset) to the one holding the period's first day,
  // or to the last when none does.
  void PositionLeaveYear(const std::string& period);
  // The row's employee's service in `period` as a fraction of a year (CUT_OFF_DATE
  // of the positioned leave year).
  double ServiceFactor(const std::string& period, ServiceBasis basis, bool yearOnly);
  // The scheme band's maximum for the service, prorated by PRORATE_MEDICAL; an
  // EMPCLAIM row of the employee, year and claim code replaces it.
  Money SchemeEntitlement(const std::string& empNo, const std::string& period,
                          const std::string& claimCode, const std::string& scheme);
  // CURRENT + BF of the MEDENT row of the employee, year and claim code; 0 without.
  Money EntitlementFromTable(const std::string& empNo, const std::string& period,
                             const std::string& claimCode);
  // Approved claims of the claim code dated from `from` to `to`.
  Money ClaimedAmount(const std::string& empNo, Date from, Date to, const std::string& claimCode);
  // DESC of the MED code row, or the code itself.
  std::string MedicalCodeDescription(const std::string& claimCode);
  // ClientProfile2 ULMSTEDER: the sick leave row shows the PayCode1 amounts of the
  // row's employee, year to date and of `period`, with the pay code's description.
  void FillMedicalPayCodeRow(const std::string& period);
  // ClientProfile "ESPP" (espp_summary.cpp): the two free salary rows show the
  // employee's ESPP deductions of the year's two offering windows, as positive
  // amounts (from October the next year's windows).
  void FillEsppSummary(const std::string& period, const std::string& empNo);

  // Home and host currency split (home_host_split.cpp, profile MARISCOVE).
  // Fills the user's rows of P_HISTRPT1 for every foreign-currency employee with a
  // header of the period; throws report::ReportError "Invalid Method!" for split
  // settings without a valid method (the user's previous rows then stay).
  void ComputeHomeHostSplit();
  // The six sums of the employee's foreign pay items (AdsQueryOallw open).
  ForeignPaySums SumForeignPayCodes(const std::string& empNo);
  // The employee's split of `nett` by the settings of EMPMISC (AdsQueryEmpMisc
  // open, left on the employee's row); nothing, after the message "EMPMISC Unable
  // to Locate Employee ...", when the employee has no settings row.
  std::optional<NettSplit> SplitNettPay(const std::string& empNo, Money nett);
  // Medical claim transfer (claim_transfer.cpp, profile PENDRAKO): rebuilds the
  // period's rows of OP_HTRX, OP_DTRXAW and OYTDEMPL from the claims of every
  // employee, and replaces the user's payslip lines with one line per claim code
  // ("11", "12", ..., blank lines up to "31") for the user's employees under the
  // call's clauses. One write transaction: an error (report::ReportError "ERR
  // 6001. ..." for a claim code without a MED code row, a database error) or a stop
  // leaves everything as it was and ends the run.
  void TransferMedicalClaims();
  // Fills the home/host region from the printed employee's work table row (zeros
  // and no currency when there is none).
  void ppRegion3Print();

  // Amount fields (amount_fields.cpp).
  void ppLabelNETT_CURRGetText(std::string& text);
  void ppLabelNETT_WAGEGetText(std::string& text);
  void ppLabel41GetText(std::string& text);
  void ppLabelGROSS_WAGEGetText(std::string& text);
  void ppLabelCPFWAGEGetText(std::string& text);
  void ppLabelCPFWAGECURGetText(std::string& text);
  void ppLabelCPFWAGEYTDGetText(std::string& text);
  void ppLabelERCPF1GetText(std::string& text);
  void ppLabelCPFERCURGetText(std::string& text);
  void ppLabelCPFERYTDGetText(std::string& text);
  void ppLabelEECPF1GetText(std::string& text);
  void ppLabelCPFEECURGetText(std::string& text);
  void ppLabelCPFEEYTDGetText(std::string& text);
  void ppLabelSDLGetText(std::string& text);
  void ppLabelYTDSDLGetText(std::string& text);
  void ppLabelFWLGetText(std::string& text);
  void ppLabelYTDFWLGetText(std::string& text);
  void ppLabel49GetText(std::string& text);
  void ppLabel4GetText(std::string& text);
  void ppLabelYTDOTH1GetText(std::string& text);
  void ppLabel52GetText(std::string& text);
  void ppLabel50GetText(std::string& text);
  void ppLabelYTDOTH2GetText(std::string& text);
  void ppDBCalc1GetText(std::string& text);
  void ppDBCalc2GetText(std::string& text);
  void ppDBText3GetText(std::string& text);
  void ppDBText5GetText(std::string& text);
  // Amount operations (amount_fields.cpp).
  std::string GetAmountText(const std::string& fieldName, const std::string& mode);
  std::string CheckLevyClass(db::DataSet& levy, const std::string& code,
                             const std::string& payrollYear);
  std::string ApplyLevyCaption(const std::string& caption, const std::string& payCode,
                               const std::string& payCodeCaption);
  void SumPayCodeWindow(const std::string& payCode, const std::string& empNo,
                        const std::string& firstPeriod, const std::string& lastPeriod,
                        Money& ytdSum, Money& current);
  void FillPayCodeSums();

  // Footer summaries (footer_summaries.cpp).
  void ppGroupFooterBand2BeforeGenerate();
  void plbl2GetText(std::string& text);
  void ppLabel33GetText(std::string& text);
  void FillLeaveSummary();
  void FillBankDetail();
  void FillPeriodDates();
  void FillEsppOrDailyDates();

  // Text rules of the header fields, usable without a report run.
  static std::string MaskIdentityNumber(const std::string& value, bool mask);
  // "SPE1-", "WK1-", "MID-", ... for the cycle text; "M&E-" for the "Mid && End
  // Month" choice with a cycle outside the table; otherwise empty.
  static std::string PeriodPrefix(const std::string& cycle, bool midAndEndMonth);
  // 0 for month 0 or above 12; 28/29 for February; 30 or 31 otherwise.
  static int DaysInMonth(int month, int year);
  // "Jan" .. "Dec" (short) or "January" .. "December"; empty for other numbers.
  static std::string FormMonthName(int month, bool shortName);

  // The dialog's cycle choice: pay period item, cycle text and ticked boxes.
  payroll::CycleChoice CycleChoiceOfOptions() const;

  // Message `n` (1 or 2) from the source the dialog chose.
  std::string GetMessageText(int n);
  // The CODE lookup: DESC of (category, code), or nothing when there is none.
  std::optional<std::string> CodeDescription(const std::string& category, const std::string& code);
  // The custom parameter lookup (AdsQuerySetting); empty when absent.
  std::string CustomParameter(const std::string& module, const std::string& parameter);
  // Loads the logo of the current employee's company (multi-company run) or LogoPath.
  void LoadCompanyLogo();

  // The current row of the payslip lines: text (trailing blanks trimmed), amount,
  // date; empty, zero or nothing when the field is null.
  std::string RowText(std::string_view field);
  Money RowMoney(std::string_view field);
  std::optional<Date> RowDate(std::string_view field);
  // The company setup row's field as text; empty when there is no such row.
  std::string CompanySetupText(std::string_view field);
  // Shows `text` as a message once per employee group: a handler that runs again
  // for the same group (the report's BeforePrint, a second pass) shows nothing.
  void ShowGroupMessage(const std::string& text);

 private:
  void PublishHandlers();
  void BindSenderHandlers();
  void CreateStepsFooterToYtd();
  void CreateStepsLayoutParameters();
  void CreateStepsOptionalColumns();
  void CreateStepsCaptions();
  void CreateStepsPictures();
  void CreateStepsQueries();
  void CreateStepsProfiles();
  void CreateStepsLast();
  void PlaceLogo();
  void LoadWatermark();

  db::Connection& connection_;
  std::set<std::string> groupMessages_;  // employee group key and message shown
  // The logo file now in ppImage3 (or last tried), so each page does not reload it.
  std::string loadedLogoPath_;
  bool destroyed_ = false;
  // PRORATE_MEDICAL of the company setup row of the page's year.
  std::string prorateMedical_;
};

}  // namespace payslip::slip
