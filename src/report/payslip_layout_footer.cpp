/*
 * Builds the group footer and page footer of the payslip layout. The group footer is filled in
 * four steps: the totals row and frame lines, the left half of bank lines, messages and dates, the
 * right half of salary and leave information, and the hidden lower regions chained by
 * shiftRelativeTo. Most amounts are empty labels whose text comes from a handler whose name is the
 * component name plus GetText. Repeated rows are generated from tables or loops, so a row's
 * component names, positions and handler names all come from one place.
 */
#include "report/layout_parts.h"
#include "report/payslip_layout.h"

namespace payslip::slip {

using layout::AddDBText;
using layout::AddLabel;
using layout::AddLine;
using layout::Box;
using layout::EndingAt;
using report::LineOrientation;

namespace {

// Footer text is size 7, smaller than the size 8 used by the header, detail and totals row.
constexpr double kSize = 7;
// Salary information rows: nett pay, gross wage, CPF wage, employer CPF, employee
// CPF, other 1, other 2, SDL, FWL.
constexpr double kSalaryRowTop[9] = {13.8, 17.88, 21.96, 25.92, 29.88, 34.19, 38.49, 42.8, 47.1};
// Captions start at 97, just right of the divider at x 95. The YTD column ends at 174.6, inside
// the frame's right edge at 175.
constexpr double kCaptionLeft = 97, kCurrentRight = 149.4, kYtdRight = 174.6;
// Left half rows from the first bank line down.
constexpr double kLeftTop = 7.7, kLeftStep = 3.8;
// Leave columns (current month, year to date, balance).
constexpr double kLeaveRight[3] = {131, 153, 174.6};
// Table columns of the lower regions.
constexpr double kTableRight[5] = {70, 95, 120, 145, 170};

// A plain, non-bold footer text box 3.4 high at size 7.
Box Text(double left, double top, double width) { return Box{left, top, width, 3.4, kSize}; }

// A template so the owner can be a band or a region. The caption starts empty for a handler to
// fill, and the box ends at `right`, default width 24.
template <class Owner>
report::Label* Amount(Owner& owner, const std::string& name, double right, double top,
                      double width = 24) {
  return AddLabel(owner, name, "", EndingAt(right, top, width, kSize));
}

}  // namespace

void PayslipLayout::BuildGroupFooterTotals() {
  report::Band& band = *ppGroupFooterBand2;
  // dynamicHeight lets the 113 mm band change size as the hidden lower regions are shown or not.
  band.height = 113;
  band.dynamicHeight = true;
  band.beforeGenerateName = "ppGroupFooterBand2BeforeGenerate";
  // The totals row at 0.8, 3.7 high, ends at 4.5, between the lines at 0.2 and 5.
  plblEARNING1 = AddLabel(band, "plblEARNING1", "TOTAL EARNINGS", Box{9, 0.8, 40, 3.7, 8, true});
  ppDBText1 = AddDBText(band, "ppDBText1", "FCURR_CODE", Box{60, 0.8, 10, 3.7, 8, true});
  ppDBText1->onGetTextName = "ppDBText1GetText";
  ppLabelTotalDeductions =
      AddLabel(band, "ppLabelTotalDeductions", "TOTAL DEDUCTIONS", Box{96, 0.8, 40, 3.7, 8, true});
  ppDBText12 = AddDBText(band, "ppDBText12", "FCURR_CODE", Box{142, 0.8, 10, 3.7, 8, true});
  ppDBText12->onGetTextName = "ppDBText1GetText";
  // Every sum resets on ppGroup2, so each employee's page group starts again from zero. ppGroup2
  // must be set before this step runs.
  auto calc = [&](const std::string& name, const std::string& field, double right) {
    auto& sum = band.Add<report::DBCalc>(name);
    layout::Place(sum, EndingAt(right, 0.8, 24, 8, true));
    sum.dataField = field;
    sum.displayFormat = "#,##0.00";
    sum.resetGroup = ppGroup2;
    return &sum;
  };
  // AMT1's total ends at 91.5 and AMT2's at 173, under their detail columns.
  ppDBCalc1 = calc("ppDBCalc1", "AMT1", 91.5);
  ppDBCalc1->onGetTextName = "ppDBCalc1GetText";
  ppDBCalc2 = calc("ppDBCalc2", "AMT2", 173);
  ppDBCalc2->onGetTextName = "ppDBCalc2GetText";
  // Sums read by the totals' handlers; an unbound sum would print "0.00".
  ppDBCalc3 = calc("ppDBCalc3", "", 91.5);
  ppDBCalc4 = calc("ppDBCalc4", "", 173);
  ppDBCalc5 = calc("ppDBCalc5", "", 91.5);
  ppDBCalc6 = calc("ppDBCalc6", "", 173);
  ppDBCalc7 = calc("ppDBCalc7", "", 91.5);
  ppDBCalc8 = calc("ppDBCalc8", "", 173);
  for (report::DBCalc* hidden :
       {ppDBCalc3, ppDBCalc4, ppDBCalc5, ppDBCalc6, ppDBCalc7, ppDBCalc8}) {
    hidden->visible = false;
  }
  // The vertical divider runs from 5 to 5 + 67 = 72, meeting the bottom line at 72, which closes
  // off the halves above the lower regions.
  AddLine(band, "ppLine6", 8, 0.2, 167, LineOrientation::kHorizontal);
  AddLine(band, "ppLine7", 8, 5, 167, LineOrientation::kHorizontal);
  AddLine(band, "ppLine8", 95, 5, 67, LineOrientation::kVertical);
  AddLine(band, "ppLine9", 8, 72, 167, LineOrientation::kHorizontal);
}

void PayslipLayout::BuildGroupFooterLeft() {
  report::Band& band = *ppGroupFooterBand2;
  auto row = [](int n) { return kLeftTop + n * kLeftStep; };
  // Bank text runs from 11 to 69. Its amount ends at 91.5, the same right edge as the earnings
  // total.
  auto bank = [&](const std::string& text, const std::string& amount, int n,
                  report::Label*& textLabel, report::Label*& amountLabel) {
    textLabel = AddLabel(band, text, "", Text(11, row(n), 58));
    amountLabel = Amount(band, amount, 91.5, row(n), 20);
  };
  // Bank rows 0 to 3 are followed by the message rows from row 4.
  bank("ppLabel20", "ppLabel1", 0, ppLabel20, ppLabel1);
  bank("ppLabel2", "ppLabel5", 1, ppLabel2, ppLabel5);
  bank("ppLabel6", "ppLabel7", 2, ppLabel6, ppLabel7);
  bank("ppLabel8", "ppLabel16", 3, ppLabel8, ppLabel16);
  auto line = [&](const std::string& name, const std::string& caption, int n) {
    report::Label* label = AddLabel(band, name, caption, Text(11, row(n), 80));
    // The handler name comes from the component name, for example ppLabelMessage1GetText, so
    // renaming one renames the other.
    label->onGetTextName = name + "GetText";
    return label;
  };
  ppLabelMessage1 = line("ppLabelMessage1", "", 4);
  ppLabelMessage2 = line("ppLabelMessage2", "", 5);
  ppLabelMSO = line("ppLabelMSO", "", 6);
  // Rows 7 to 9 pair a fixed caption from 11 to 36 with an empty value label from 36 to 91.
  plblPAYSLIP1 = AddLabel(band, "plblPAYSLIP1", "PAYSLIP FOR ", Text(11, row(7), 25));
  plblPAYSLIPDESC = AddLabel(band, "plblPAYSLIPDESC", "", Text(36, row(7), 55));
  plblOTPERIOD = AddLabel(band, "plblOTPERIOD", "OVERTIME PERIOD ", Text(11, row(8), 25));
  plblOTDESC = AddLabel(band, "plblOTDESC", "", Text(36, row(8), 55));
  plblPAYMENTDATE = AddLabel(band, "plblPAYMENTDATE", "PAYMENT DATE ", Text(11, row(9), 25));
  plblPAYDATE = AddLabel(band, "plblPAYDATE", "", Text(36, row(9), 55));
  // Added as a plain label, so unlike the lines around it, it gets no handler. It is hidden at
  // construction.
  ppLabelInvoiceDate = AddLabel(band, "ppLabelInvoiceDate", "", Text(11, row(10), 80));
  ppLabelInvoiceDate->visible = false;
  // Hidden at construction, though it still gets its handler name.
  ppLabelEmpLicense = line("ppLabelEmpLicense", "", 11);
  ppLabelEmpLicense->visible = false;
  plblPassword = line("plblPassword", "Password : ", 12);
}

void PayslipLayout::BuildSalaryInfo() {
  report::Band& band = *ppGroupFooterBand2;
  ppLabelSalaryInfo = AddLabel(band, "ppLabelSalaryInfo", "Salary Info",
                               Box{kCaptionLeft, 8.2, 20, 3.4, kSize, true});
  plblCurrent = AddLabel(band, "plblCurrent", "Current Month Earning",
                         EndingAt(kCurrentRight, 8.2, 30, kSize, true));
  plblBALANCE =
      AddLabel(band, "plblBALANCE", "YTD Earning", EndingAt(kYtdRight, 8.2, 24, kSize, true));
  // Each Row links the component names to the member pointer that receives each label, so the loop
  // can assign members through pointers to pointers.
  struct Row {
    const char* caption;
    const char* captionText;
    const char* current;
    const char* ytd;
    report::Label** captionLabel;
    report::Label** currentLabel;
    report::Label** ytdLabel;
  };
  // Rows 5 and 6 have empty caption texts, which their handlers set.
  const Row rows[9] = {
      {"ppLabelNettPay", "NETT PAY", "ppLabelNETT_CURR", "ppLabelNETT_WAGE", &ppLabelNettPay,
       &ppLabelNETT_CURR, &ppLabelNETT_WAGE},
      {"ppLabelGrossWage", "GROSS WAGE", "ppLabel41", "ppLabelGROSS_WAGE", &ppLabelGrossWage,
       &ppLabel41, &ppLabelGROSS_WAGE},
      {"ppLabelCPFWAGE", "CPF WAGE", "ppLabelCPFWAGECUR", "ppLabelCPFWAGEYTD", &ppLabelCPFWAGE,
       &ppLabelCPFWAGECUR, &ppLabelCPFWAGEYTD},
      {"ppLabelERCPF1", "EMPLOYER CPF ", "ppLabelCPFERCUR", "ppLabelCPFERYTD", &ppLabelERCPF1,
       &ppLabelCPFERCUR, &ppLabelCPFERYTD},
      {"ppLabelEECPF1", "EMPLOYEE CPF ", "ppLabelCPFEECUR", "ppLabelCPFEEYTD", &ppLabelEECPF1,
       &ppLabelCPFEECUR, &ppLabelCPFEEYTD},
      {"ppLabel49", "", "ppLabel4", "ppLabelYTDOTH1", &ppLabel49, &ppLabel4, &ppLabelYTDOTH1},
      {"ppLabel52", "", "ppLabel50", "ppLabelYTDOTH2", &ppLabel52, &ppLabel50, &ppLabelYTDOTH2},
      {"ppLabelSDL_LABEL", "SDL", "ppLabelSDL", "ppLabelYTDSDL", &ppLabelSDL_LABEL, &ppLabelSDL,
       &ppLabelYTDSDL},
      {"ppLabelFWL_LABEL", "FWL", "ppLabelFWL", "ppLabelYTDFWL", &ppLabelFWL_LABEL, &ppLabelFWL,
       &ppLabelYTDFWL},
  };
  // 9 is the size of both rows and kSalaryRowTop; a row added to one must be added to the other.
  for (int i = 0; i < 9; ++i) {
    const Row& row = rows[i];
    double top = kSalaryRowTop[i];
    *row.captionLabel = AddLabel(band, row.caption, row.captionText, Text(kCaptionLeft, top, 30));
    *row.currentLabel = Amount(band, row.current, kCurrentRight, top);
    *row.ytdLabel = Amount(band, row.ytd, kYtdRight, top);
    (*row.currentLabel)->onGetTextName = std::string(row.current) + "GetText";
    (*row.ytdLabel)->onGetTextName = std::string(row.ytd) + "GetText";
  }
  // Captions with handlers of their own; the others are fixed texts.
  for (report::Label* caption :
       {ppLabelCPFWAGE, ppLabelERCPF1, ppLabelEECPF1, ppLabel49, ppLabel52}) {
    caption->onGetTextName = caption->Name() + "GetText";
  }
}

void PayslipLayout::BuildLeaveInfo() {
  report::Band& band = *ppGroupFooterBand2;
  // The lines at 51.4 and 55.6 frame the leave headers, which run from 51.9 to 51.9 + 3.4 = 55.3.
  plnLV1 = AddLine(band, "plnLV1", 95, 51.4, 80, LineOrientation::kHorizontal);
  plblLV_Info =
      AddLabel(band, "plblLV_Info", "Leave Info", Box{kCaptionLeft, 51.9, 20, 3.4, kSize, true});
  plblLV_Header1 = AddLabel(band, "plblLV_Header1", "Current Mth Taken",
                            EndingAt(kLeaveRight[0], 51.9, 24, kSize, true));
  plblLV_Header2 = AddLabel(band, "plblLV_Header2", "YTD Taken",
                            EndingAt(kLeaveRight[1], 51.9, 18, kSize, true));
  plblLV_Header3 =
      AddLabel(band, "plblLV_Header3", "Balance", EndingAt(kLeaveRight[2], 51.9, 18, kSize, true));
  plnLV2 = AddLine(band, "plnLV2", 95, 55.6, 80, LineOrientation::kHorizontal);
  // Each leave type gets its own region, 80 wide and 3.9 high at x 95. Its amount names come from
  // the prefix: "ANNU" gives LabelANNUCUR, LabelANNUYTD and LabelANNUBAL.
  auto leaveRow = [&](const std::string& regionName, double top, const std::string& caption,
                      const std::string& captionText, const std::string& prefix,
                      report::Label*& captionLabel, report::Label*& cur, report::Label*& ytd,
                      report::Label*& bal) {
    report::Region& region = *layout::AddRegion(band, regionName, 95, top, 80, 3.9);
    captionLabel = AddLabel(region, caption, captionText, Text(kCaptionLeft, top, 30));
    cur = Amount(region, "Label" + prefix + "CUR", kLeaveRight[0], top, 16);
    ytd = Amount(region, "Label" + prefix + "YTD", kLeaveRight[1], top, 16);
    bal = Amount(region, "Label" + prefix + "BAL", kLeaveRight[2], top, 16);
    return &region;
  };
  prgnANNULV = leaveRow("prgnANNULV", 56, "plblANNUAL", "Annual Leave", "ANNU", plblANNUAL,
                        LabelANNUCUR, LabelANNUYTD, LabelANNUBAL);
  // The sick leave row at 60 starts just below the annual one, which ends at 56 + 3.9 = 59.9.
  prgnSICKLV = leaveRow("prgnSICKLV", 60, "plblSICKLV", "Sick Leave", "SICK", plblSICKLV,
                        LabelSICKCUR, LabelSICKYTD, LabelSICKBAL);
  plbl2 = AddLabel(band, "plbl2", "Working Days", Text(kCaptionLeft, 68, 30));
  plbl2->onGetTextName = "plbl2GetText";
  // The working-days value prints in the current-month column.
  ppLabel33 = Amount(band, "ppLabel33", kLeaveRight[0], 68, 16);
  ppLabel33->onGetTextName = "ppLabel33GetText";
}

void PayslipLayout::BuildLowerRegions() {
  report::Band& band = *ppGroupFooterBand2;
  // The region starts below the closing line at 72 and stays hidden. ppRegion3Print runs when it
  // prints.
  ppRegion3 = layout::AddRegion(band, "ppRegion3", 8, 77.3, 167, 8);
  ppRegion3->visible = false;
  ppRegion3->onPrintName = "ppRegion3Print";
  report::Region& home = *ppRegion3;
  // These captions are fixed and kept in no member.
  AddLabel(home, "ppLabelHomeBank", "HOME BANK", Text(11, 77.3, 25));
  AddLabel(home, "ppLabelHostBank", "HOST BANK", Text(60, 77.3, 25));
  AddLabel(home, "ppLabelNetPay", "NET PAY", Text(130, 77.3, 20));
  AddLabel(home, "ppLabelFX", "FX", Text(155, 77.3, 10));
  ppLabelFCURR = AddLabel(home, "ppLabelFCURR", "", Text(165, 77.3, 10));
  ppLabel_HOME = Amount(home, "ppLabel_HOME", 55, 81.2, 22);
  ppLabel_HOST1 = Amount(home, "ppLabel_HOST1", 80, 81.2, 22);
  ppLabel_HOST2 = Amount(home, "ppLabel_HOST2", 100, 81.2, 18);
  ppLabel_HOST3 = Amount(home, "ppLabel_HOST3", 120, 81.2, 18);
  ppLabel_HOST4 = Amount(home, "ppLabel_HOST4", 140, 81.2, 18);
  ppLabelNETT = Amount(home, "ppLabelNETT", 165, 81.2, 22);

  // The last argument chains this region to ppRegion3, so it shifts with it. It spans 87 to 103,
  // below ppRegion3's 77.3 to 85.3.
  ppRegionMedical = layout::AddRegion(band, "ppRegionMedical", 8, 87, 167, 16, ppRegion3);
  ppRegionMedical->visible = false;
  report::Region& medical = *ppRegionMedical;
  AddLabel(medical, "ppLabelClaimDescription", "Claim Description",
           Box{11, 87, 40, 3.4, kSize, true});
  AddLabel(medical, "ppLabelEntitlement", "Entitlement$",
           EndingAt(kTableRight[0], 87, 22, kSize, true));
  AddLabel(medical, "ppLabelYtdTaken", "YTD Taken$", EndingAt(kTableRight[1], 87, 22, kSize, true));
  AddLabel(medical, "ppLabelBalance", " Balance$", EndingAt(kTableRight[2], 87, 22, kSize, true));
  report::Label** claim[3] = {&plbl_Claim1, &plbl_Claim2, &plbl_Claim3};
  report::Label** ent[3] = {&plblENT1, &plblENT2, &plblENT3};
  report::Label** taken[3] = {&plblTAKEN1, &plblTAKEN2, &plblTAKEN3};
  report::Label** bal[3] = {&plblBAL1, &plblBAL2, &plblBAL3};
  const char* claimCaption[3] = {"Medical ", "Flexi Claim", "Other  benefits"};
  for (int i = 0; i < 3; ++i) {
    // Rows start at 91, 94.8 and 98.6. The last ends at 102, inside the region's bottom at 103.
    double top = 91 + i * 3.8;
    std::string n = std::to_string(i + 1);
    *claim[i] = AddLabel(medical, "plbl_Claim" + n, claimCaption[i], Text(11, top, 40));
    *ent[i] = Amount(medical, "plblENT" + n, kTableRight[0], top, 20);
    *taken[i] = Amount(medical, "plblTAKEN" + n, kTableRight[1], top, 20);
    *bal[i] = Amount(medical, "plblBAL" + n, kTableRight[2], top, 20);
  }

  // Below the medical table, so that both can print without overlapping.
  prgnLEAVEINFO = layout::AddRegion(band, "prgnLEAVEINFO", 8, 104.5, 167, 4, ppRegionMedical);
  report::Region& leave = *prgnLEAVEINFO;
  AddLabel(leave, "ppLabelAnnualLeave", "Annual leave", Text(11, 104.5, 30));
  // The annual leave row spans all five kTableRight columns, while the medical table above uses
  // only the first three.
  plblBF = Amount(leave, "plblBF", kTableRight[0], 104.5, 18);
  plblENTITLE = Amount(leave, "plblENTITLE", kTableRight[1], 104.5, 18);
  plblTAKEN = Amount(leave, "plblTAKEN", kTableRight[2], 104.5, 18);
  plblADJUST = Amount(leave, "plblADJUST", kTableRight[3], 104.5, 18);
  plblBAL = Amount(leave, "plblBAL", kTableRight[4], 104.5, 18);
}

void PayslipLayout::BuildFooter() {
  report::Band& band = *ppFooterBand2;
  // The regions fit the 26 mm band: the memo region's 17.2 is followed by the message region from
  // 18 to 25.5.
  band.height = 26;
  ppRegion6 = &band.AddRegion("ppRegion6");
  ppRegion6->width = 190;
  ppRegion6->height = 17.2;
  ppMemoFooter = &ppRegion6->Add<report::Memo>("ppMemoFooter");
  layout::Place(*ppMemoFooter, Box{9, 0.5, 166, 16, kSize});
  ppMemoFooter->lines = {"DEMO COMPANY PTE LTD", "1 DEMO STREET #01-01", "SINGAPORE 000000",
                         "TEL: 6000 0000"};
  ppRegion5 = &band.AddRegion("ppRegion5");
  ppRegion5->top = 18;
  ppRegion5->width = 190;
  ppRegion5->height = 7.5;
  // The message region shifts relative to the memo region, so it moves if the memo region changes
  // size or is not printed.
  ppRegion5->shiftRelativeTo = ppRegion6;
  ppLabelFooter =
      AddLabel(*ppRegion5, "ppLabelFooter",
               "This is a computer generated report. Please inform Head/Payroll of HR "
               "Division immediately should there be any discrepancy in this statement.",
               Box{25.95, 18, 151.3, 7, kSize, false, report::Alignment::kCenter});
  // wordWrap lets the long message break within its 151.3 mm width instead of running on one line.
  ppLabelFooter->wordWrap = true;
}

}  // namespace payslip::slip
