/*
 * Sets the captions, data fields, visibility and positions of payslip report controls from the
 * dialog's choices and one custom parameter. ApplyDialogLayout picks the department line from the
 * sort choice, sets the address and leave sections, and anchors the header to the logo.
 * ApplyCustom1Layout turns the category, status and occupation lines into the "Custom 1" header
 * and shows its column headings. ApplyCpfWageLayout either hides the CPF wage row and moves the
 * CPF rows up, or ties the YTD column to the print option.
 */
#include "report/form_payslip.h"

namespace payslip::slip {

namespace {

// One row per sort choice, giving the data field and caption of the department line.
struct SortLayout {
  // A null field leaves the control's current data field as it is; the caption is replaced in
  // every case.
  const char* field;  // nullptr: unchanged
  const char* caption;
};

// Department line of the header by sort choice 0 .. 11.
constexpr SortLayout kSortLayouts[12] = {
    {nullptr, "DEPT"},           {nullptr, "DEPT"},           {"DEPARTMENT_CODE", "DEPT"},
    {"COST_CENTRE_CODE", "CTR"}, {"SUPERVISOR_CODE", "SUPP"}, {"CATEGORY_CODE", "CATE"},
    {"DIVISION_CODE", "DIVT"},   {"SECTION_CODE", "SECT"},    {"DEPARTMENT_CODE", "DEPT"},
    {"COMPANY_CODE", "COMP"},    {"DEPARTMENT_CODE", "DEPT"}, {"DEPARTMENT_CODE", "DEPT"}};

}  // namespace

void TFormPayslip::ApplyDialogLayout() {
  int sort = Options.sortIndex;
  // An index outside 0..11, such as -1 for no choice, leaves the department line untouched. For
  // example, sort 3 binds COST_CENTRE_CODE and shows "CTR".
  if (sort >= 0 && sort < 12) {
    if (kSortLayouts[sort].field != nullptr) ppDBTextDEPT->dataField = kSortLayouts[sort].field;
    plblDEPT->caption = kSortLayouts[sort].caption;
  }
  // Sort 8 only makes the occupation line visible, with its data field unchanged.
  if (sort == 8) ppLabelOCCP->visible = ppLabelOCCP1->visible = ppDBTextOccp->visible = true;
  // Sort 11 uses the occupation line for the section and the category line for the branch, so all
  // three sort levels show in the header.
  if (sort == 11) {
    ppDBTextOccp->dataField = "SECTION_CODE";
    ppLabelOCCP->caption = "SECT";
    ppLabelOCCP->visible = ppLabelOCCP1->visible = ppDBTextOccp->visible = true;
    ppDBTextCategoryDesc->dataField = "BRANCH_CODE";
    pplabelCategory->caption = "BRH ";
    pplabelCategory->visible = plblCATE1->visible = ppDBTextCategoryDesc->visible = true;
  }

  ppMemo1->visible = ppRegionAddr->visible = Options.printAddress;
  prgnANNULV->visible = Options.printAnnualLeave;
  prgnSICKLV->visible = Options.printSickLeave;
  // The divider lines and leave headings are shared by both leave regions, so they stay visible
  // while either region is printed.
  bool leave = Options.printAnnualLeave || Options.printSickLeave;
  plnLV1->visible = plnLV2->visible = leave;
  for (report::Label* label : {plblLV_Info, plblLV_Header1, plblLV_Header2, plblLV_Header3}) {
    label->visible = leave;
  }
  prgnLogo->visible = true;
  // The header is positioned relative to the logo region, which is forced visible just above.
  ppRegionHeader->shiftRelativeTo = prgnLogo;
}

void TFormPayslip::ApplyCustom1Layout() {
  ppLabel_DAYS->visible = false;
  ppLabelRATE->visible = false;
  ppLabelRATE->caption = "RATE/HR";
  ppLabelRATE->visible = true;

  // The category line is reused for the hire date, shifted right so the wider caption fits.
  pplabelCategory->caption = "DATE OF JOINING";
  ppDBTextCategoryDesc->dataField = "HIRED_DATE";
  ppDBTextCategoryDesc->displayFormat = "DD/MM/YYYY";
  ppDBTextCategoryDesc->SetLeftInches(1.4);
  plblCATE1->SetLeftInches(1.35);
  pplabelCategory->visible = plblCATE1->visible = ppDBTextCategoryDesc->visible = true;

  // The status line shows the category code under its own caption.
  ppLabelSTATUS->caption = "EMP STATUS";
  ppLabelSTATUS1->caption = ":";
  ppDBTextSTATUS->dataField = "CATEGORY_CODE";
  ppLabelSTATUS->visible = ppLabelSTATUS1->visible = ppDBTextSTATUS->visible = true;

  ppLabelOCCP->visible = ppLabelOCCP1->visible = ppDBTextOccp->visible = true;
  ppDBTextDEPT->autoSize = false;
  for (report::Label* heading : {plblC1, plblC2, plblC3, plblC4, plblC5, plblC6, plblC7}) {
    heading->visible = true;
  }
  plblDESC->visible = false;
  plblDESCHRS->visible = false;
}

void TFormPayslip::ApplyCpfWageLayout() {
  // Only the exact value "YES" hides the wage rows. The ER and EE CPF rows then move up to fixed
  // tops to fill the gap.
  if (CustomParameter("PAYSLIP", "HIDE_CPFWAGE") == "YES") {
    ppLabelPeriodSeparater->visible = ppLabelPERIOD->visible = ppLabelPeriodDesc->visible = false;
    ppLabelCPFWAGE->visible = ppLabelCPFWAGECUR->visible = ppLabelCPFWAGEYTD->visible = false;
    for (report::Label* label : {ppLabelERCPF1, ppLabelCPFERCUR, ppLabelCPFERYTD}) {
      label->SetTopInches(0.8644);
    }
    for (report::Label* label : {ppLabelEECPF1, ppLabelCPFEECUR, ppLabelCPFEEYTD}) {
      label->SetTopInches(1.0206);
    }
  } else {
    // When the wage rows are kept, all three YTD amounts follow the "Print YTD amount?" option.
    ppLabelCPFWAGEYTD->visible = ppLabelCPFERYTD->visible = ppLabelCPFEEYTD->visible =
        Options.printYtd;
  }
}

}  // namespace payslip::slip
