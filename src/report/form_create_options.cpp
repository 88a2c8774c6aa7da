/*
 * The remaining creation steps: captions and visibility from PAYSLIP settings and print options,
 * the bank split work table, the allowance sum and cheque number queries, and setup for particular
 * client profiles. Each query is closed, given its SQL and table password, and then opened, and
 * Reopen does the same for tables. The captions step runs after the layout parameters step, so KLB
 * and option settings here override captions set there.
 */
#include "data/table_access.h"
#include "platform/ui/ui_services.h"
#include "report/form_payslip.h"
#include "util/text.h"

namespace payslip::slip {

namespace {

// The privileged user id that sees diagnostic messages.
constexpr const char* kPrivilegedUser = "WOLFRAMZ";

// Opens `table` (again), with the table password on free tables.
void Reopen(db::Table& table) {
  // Closing first lets the password be enabled before the table opens again, whether it was open
  // or not.
  table.Close();
  data::EnableTablePassword(table);
  table.Open();
}

}  // namespace

void TFormPayslip::CreateStepsCaptions() {
  // Each caption setting replaces the layout caption only when non-empty.
  if (std::string caption = CustomParameter("PAYSLIP", "TOT_EARN_DISPLAY"); !caption.empty()) {
    plblEARNING1->caption = caption;
  }
  if (std::string caption = CustomParameter("PAYSLIP", "EARN_DISPLAY"); !caption.empty()) {
    plblEARNING->caption = caption;
  }
  if (std::string caption = CustomParameter("PAYSLIP", "BALANCE"); !caption.empty()) {
    plblBALANCE->caption = caption;
    // A BALANCE caption also renames the current column's header.
    plblCurrent->caption = "Current";
  }

  bool hiredDate = CustomParameter("PAYSLIP", "HIRED_DATE") == "YES";
  // All three hire date fields show only on an exact "YES".
  plblHIRED_DATE1->visible = plblHIRED_DATE->visible = pdbtxtHIRED_DATE->visible = hiredDate;

  // The bank split work table. The run's split replaces the rows of its own
  // employees; emptying it here would take away the split of another user who is
  // printing at the same time.
  tmpEmpBankDistribution.Close();
  data::EnableTablePassword(tmpEmpBankDistribution);
  tmpEmpBankDistribution.Open();

  if (!Options.printCategory) {
    pplabelCategory->visible = plblCATE1->visible = ppDBTextCategoryDesc->visible = false;
  }
  ppLabelMSO->visible = Options.printMso;

  if (!Context.reportFolder.empty()) designerSettingsFile = Context.reportFolder + "/RBuilder.ini";

  if (Options.printOccupation) {
    // With occupation printed, the department text stops auto-sizing.
    ppDBTextDEPT->autoSize = false;
    ppLabelOCCP->visible = ppLabelOCCP1->visible = ppDBTextOccp->visible = true;
  } else {
    ppDBTextDEPT->autoSize = true;
  }

  // KLB overrides both earning captions, including any EARN_DISPLAY or TOT_EARN_DISPLAY set above.
  if (Context.clientProfile2 == "KLB") {
    ppLabel22->visible = false;
    ppDBTextDEPT->visible = true;
    plblDEPT->caption = "SCHOOL:";
    plblEMPNO->caption = "INTERN#";
    ppLabel_DAYS->caption = "DAYS";
    plblEARNING->caption = "TOTAL PAY";
    plblEARNING1->caption = "TOTAL PAY";
  }

  if (Context.clientProfile1 == "BANKPAYMENT" || Context.clientProfile1 == "BANK") {
    // BANKPAYMENT and BANK get each employee's sum of the profile's pay code for the period,
    // indexed by EMPCODE so lookups by employee can use it.
    adsqryAW.Close();
    adsqryAW.sql.Clear();
    adsqryAW.sql.Add("SELECT EMPCODE,SUM(AMOUNT) AS AMOUNT FROM P_DTRXAW");
    adsqryAW.sql.Add("WHERE PERIOD=:PERIOD AND " +
                     payroll::AllowanceSumCycleCondition(CycleChoiceOfOptions(), true));
    adsqryAW.sql.Add(" ALLW_DED_CODE=:CODE");
    adsqryAW.sql.Add("GROUP BY EMPCODE");
    data::GiveTablePassword(adsqryAW, "P_DTRXAW");
    adsqryAW.ParamByName("PERIOD").SetText(Context.period);
    adsqryAW.ParamByName("CODE").SetText(Context.clientProfile1Value);
    adsqryAW.SetIndexFieldNames("EMPCODE");
    adsqryAW.Open();
  }

  Reopen(AdsTableMISC);
  // ppDBTextOccp, ppLabelOCCP, ppDBTextCategoryDesc and pplabelCategory end up visible exactly
  // when their print option is on, whatever the lines above set.
  ppDBTextOccp->visible = ppLabelOCCP->visible = false;
  ppDBTextCategoryDesc->visible = pplabelCategory->visible = false;
  if (Options.printOccupation) {
    ppLabelOCCP->visible = ppLabelOCCP1->visible = ppDBTextOccp->visible = true;
  }
  if (Options.printCategory) {
    plblCATE1->visible = pplabelCategory->visible = ppDBTextCategoryDesc->visible = true;
  }
}

void TFormPayslip::CreateStepsQueries() {
  AdsQueryCode.Close();
  data::EnableTablePassword(AdsQueryCode);
  AdsQueryCode.Open();
  Reopen(TableLvset);
  Reopen(TableLVTX);

  // Cheque numbers from P_HTRX for the report's period and ticked cycles, in employee order.
  tmpQueryEmpTrxCHEQ.Close();
  tmpQueryEmpTrxCHEQ.sql.Clear();
  tmpQueryEmpTrxCHEQ.sql.Add("SELECT P_HTRX.\"EMPCODE\" ,P_HTRX.\"CHEQNO\" ");
  tmpQueryEmpTrxCHEQ.sql.Add("From P_HTRX ");
  tmpQueryEmpTrxCHEQ.sql.Add(" Where  ");
  tmpQueryEmpTrxCHEQ.sql.Add(payroll::ReportCycleCondition(Context.period, CycleChoiceOfOptions()));
  tmpQueryEmpTrxCHEQ.sql.Add(" order by EMPCODE");
  data::GiveTablePassword(tmpQueryEmpTrxCHEQ, "P_HTRX");
  tmpQueryEmpTrxCHEQ.Open();
}

void TFormPayslip::CreateStepsProfiles() {
  // Only MARISCOVE shows region 3 and computes the home/host split. Every other profile collapses
  // the region to zero height.
  if (Context.clientProfile1 == "MARISCOVE") {
    ppRegion3->visible = true;
    ComputeHomeHostSplit();
  } else {
    ppRegion3->visible = false;
    ppRegion3->height = 0;
  }

  if (Context.clientProfile1 == "EPAYSLIP" || Context.clientProfile1 == "TORVALE_NETWORK" ||
      Context.clientProfile == "TORVALE_NETWORK") {
    // The diagnostic message is shown only to the privileged user id.
    if (Context.userId == kPrivilegedUser) {
      ui::Ui().ShowMessage(" USERID : " + Context.clientProfile1 + " CREATE MODULE1");
    }
    // The remote pay advice window is not built yet.
  }

  // Sums the medical pay code from the first period of the payroll year up to the current one, so
  // period 201405 gives 201401 to 201405. EMPCODE and MEDICAL_CODE are not set here.
  if (Context.clientProfile2 == "ULMSTEDER") {
    // Its own query: the medical entitlement table keeps the claim statement.
    db::Query& payCode = AdsQueryClaimPayCode;
    payCode.Close();
    payCode.sql.Clear();
    payCode.sql.Add("SELECT SUM(AMOUNT) AS AMOUNT FROM P_DTRXAW ");
    payCode.sql.Add("WHERE EMPCODE=:EMPCODE AND ALLW_DED_CODE=:MEDICAL_CODE ");
    payCode.sql.Add("AND PERIOD>=:PERIOD1 AND PERIOD <=:PERIOD2 ");
    std::string year =
        Context.payrollYear.empty() ? util::SubText(Context.period, 1, 4) : Context.payrollYear;
    payCode.ParamByName("PERIOD1").SetText(year + "01");
    payCode.ParamByName("PERIOD2").SetText(Context.period);
  }
  if (Context.clientProfile3 == "PENDRAKO") TransferMedicalClaims();
}

void TFormPayslip::CreateStepsLast() {
  plblPassword->visible = Options.printPassword;

  ppDBTextSTATUS->dataField.clear();
  // Both status captions and the status data field start empty.
  ppLabelSTATUS->caption.clear();
  ppLabelSTATUS1->caption.clear();

  ppLabelFWL_LABEL->caption = "FWL";
  // FWL and SDL follow their print options, but both YTD figures are hidden again whenever the
  // balance column is.
  ppLabelFWL_LABEL->visible = ppLabelYTDFWL->visible = ppLabelFWL->visible = Options.printFwl;
  ppLabelSDL_LABEL->caption = "SDL";
  ppLabelSDL_LABEL->visible = ppLabelYTDSDL->visible = ppLabelSDL->visible = Options.printSdf;
  if (!plblBALANCE->visible) ppLabelYTDSDL->visible = ppLabelYTDFWL->visible = false;

  Reopen(wwTableGrpTrx);

  // OLD_PAYSLIP = "Y" hides the six date labels and records this in overtimeLabelsMarked.
  if (CustomParameter("PAYROLL", "OLD_PAYSLIP") == "Y") {
    for (report::Label* label :
         {plblPAYSLIPDESC, plblPAYMENTDATE, plblOTPERIOD, plblPAYSLIP1, plblOTDESC, plblPAYDATE}) {
      label->visible = false;
    }
    overtimeLabelsMarked = true;
  }

  ppLabelNRIC->visible = ppDBTextNRIC->visible = ppLabel19->visible = Options.printNric;

  if (CustomParameter("CLAIM", "ENTITLEMENT") == "Y") {
    // If reopening the entitlement table throws, entitlementInUse is false. Without the
    // ENTITLEMENT setting, this step leaves the flag alone.
    try {
      Reopen(AdsTableEntitlement);
      entitlementInUse = true;
    } catch (const std::exception&) {
      // Without MEDENT.adt the entitlements come from the medical schemes.
      entitlementInUse = false;
    }
  }
}

}  // namespace payslip::slip
