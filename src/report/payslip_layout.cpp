/*
 * Builds the payslip report's fixed layout. The constructor names the bands and the page style,
 * then adds the group on PERIODEMPCODE, which starts a new page for each value. It then runs the
 * Build steps in a fixed order and last sets up the hidden page-style image. The header, header
 * block and detail steps are defined here; the group footer and page footer steps are in
 * payslip_layout_footer.cpp. Event handlers are attached only by name strings such as
 * onGetTextName, so renaming a component leaves its handler name as it stands.
 */
#include "report/payslip_layout.h"

#include "report/layout_parts.h"

namespace payslip::slip {

using layout::AddDBText;
using layout::AddLabel;
using layout::AddLine;
using layout::Box;
using layout::EndingAt;
using report::LineOrientation;

namespace {

// Header block rows: company, NAME, DEPT, OCCP, CATE on the left; PERIOD,
// EMPLOYEE#, EMP STATUS, HIRED DATE, NRIC/FIN on the right.
constexpr double kRowTop[5] = {57.0, 61.4, 65.8, 70.2, 74.6};
// X positions, in millimetres, of the label, colon and value columns in the left and right halves
// of the header block.
constexpr double kLeftLabel = 9.0, kLeftColon = 19.5, kLeftValue = 21.7;
constexpr double kRightLabel = 123.4, kRightColon = 138.6, kRightValue = 141.0;
// The headings sit between the last block row (74.6 + 3.7 = 78.3) and the frame's bottom line at
// 85.2. Starting at 81.3, a heading 3.7 high ends at 85.0.
constexpr double kHeadingTop = 81.3;

// A header-block box: 3.7 high, size 8 and bold, like the totals row in the group footer.
Box Bold(double left, double top, double width) { return Box{left, top, width, 3.7, 8, true}; }

}  // namespace

PayslipLayout::PayslipLayout() {
  // The band names are passed in title, header, detail, footer order. The pointers below are taken
  // only after the bands have been renamed.
  ppReport1.NameBands("ppTitleBand1", "ppHeaderBand2", "ppDetailBand2", "ppFooterBand2");
  ppReport1.PageStyle().Rename("ppPageStyle1");
  // Events run once either way; the engine makes the second pass by itself when
  // a template adds a page total, so single payslips are not spooled for nothing.
  ppReport1.twoPass = false;
  ppTitleBand1 = &ppReport1.TitleBand();
  // Height 0, so the title band takes no room on the page.
  ppTitleBand1->height = 0;
  ppHeaderBand2 = &ppReport1.HeaderBand();
  ppDetailBand2 = &ppReport1.DetailBand();
  ppFooterBand2 = &ppReport1.FooterBand();
  ppPageStyle1 = &ppReport1.PageStyle();
  // The group must exist before BuildGroupFooterTotals runs, because every sum there resets on
  // ppGroup2.
  ppGroup2 =
      &ppReport1.AddGroup("ppGroup2", "PERIODEMPCODE", "ppGroupHeaderBand2", "ppGroupFooterBand2");
  ppGroup2->newPage = true;
  ppGroupHeaderBand2 = &ppGroup2->HeaderBand();
  ppGroupHeaderBand2->height = 0;
  ppGroupFooterBand2 = &ppGroup2->FooterBand();
  // This is the same handler name that BuildGroupFooterTotals gives the group footer's
  // beforeGenerateName.
  ppReport1.beforePrintName = "ppGroupFooterBand2BeforeGenerate";

  // The order matters. BuildHeaderBlock adds into the ppRegionHeader that BuildHeader creates. The
  // footer steps after BuildGroupFooterTotals add into the band it sizes, and BuildLowerRegions
  // chains each region to the one before it.
  BuildHeader();
  BuildHeaderBlock();
  BuildDetail();
  BuildGroupFooterTotals();
  BuildGroupFooterLeft();
  BuildSalaryInfo();
  BuildLeaveInfo();
  BuildLowerRegions();
  BuildFooter();

  // The page style starts hidden. Its image fills the 284.3 mm height, stretched and transparent,
  // so it can sit behind the page content once the page style is shown.
  ppPageStyle1->visible = false;
  ppPageStyle1->height = 284.3;
  ppImage1 = &ppPageStyle1->Add<report::Image>("ppImage1");
  ppImage1->width = 187.452;
  ppImage1->height = 284.3;
  ppImage1->stretch = true;
  ppImage1->transparent = true;
}

PayslipLayout::~PayslipLayout() = default;

void PayslipLayout::BuildHeader() {
  report::Band& band = *ppHeaderBand2;
  // dynamicHeight lets the band grow or shrink from 86.5 as its regions print or shift.
  band.height = 86.5;
  band.dynamicHeight = true;
  band.beforeGenerateName = "ppHeaderBand2BeforeGenerate";
  band.beforePrintName = "ppHeaderBand2BeforePrint";

  ppRegionAddr = &band.AddRegion("ppRegionAddr");
  ppRegionAddr->width = 190;
  ppRegionAddr->height = 45;
  ppMemo1 = &ppRegionAddr->Add<report::Memo>("ppMemo1");
  layout::Place(*ppMemo1, Box{9, 3, 169, 40, 8, false});
  ppMemo1->onPrintName = "ppMemo1Print";

  // The logo region has the same 190 x 45 size and default position as the address region.
  prgnLogo = &band.AddRegion("prgnLogo");
  prgnLogo->width = 190;
  prgnLogo->height = 45;
  ppImage3 = &prgnLogo->Add<report::Image>("ppImage3");
  // This is the only left edge given in inches; every other position here is in millimetres.
  ppImage3->SetLeftInches(0.33);
  ppImage3->top = 2;
  ppImage3->width = 60;
  ppImage3->height = 40;
  ppImage3->stretch = true;

  ppRegionHeader = &band.AddRegion("ppRegionHeader");
  ppRegionHeader->top = 46;
  ppRegionHeader->width = 190;
  ppRegionHeader->height = 40;
  ppRegionHeader->keepTogether = true;
  // keepTogether stops the header region from splitting across pages. shiftRelativeTo moves it
  // with the logo region above it.
  ppRegionHeader->shiftRelativeTo = prgnLogo;
  report::Region& r = *ppRegionHeader;
  ppLabelTitle = AddLabel(r, "ppLabelTitle", "PAYSLIP ADVICE",
                          Box{9, 46.6, 166, 5, 12, true, report::Alignment::kCenter});
  ppLabelPERIODMSG = AddLabel(r, "ppLabelPERIODMSG", "PAYSLIP FOR JAN 2021",
                              Box{9, 51.3, 166, 3.7, 8, true, report::Alignment::kCenter});
  // The four lines close a box. The horizontals run from x 8 to 8 + 167 = 175 at 55.3 and 85.2,
  // and the verticals at x 8 and 175 drop 29.9, from 55.3 to 85.2.
  AddLine(r, "ppLine1", 8, 55.3, 167, LineOrientation::kHorizontal);
  AddLine(r, "ppLine2", 8, 85.2, 167, LineOrientation::kHorizontal);
  AddLine(r, "ppLine3", 8, 55.3, 29.9, LineOrientation::kVertical);
  AddLine(r, "ppLine4", 175, 55.3, 29.9, LineOrientation::kVertical);
}

void PayslipLayout::BuildHeaderBlock() {
  report::Region& r = *ppRegionHeader;
  // row indexes kRowTop and must stay from 0 to 4. The label width defaults to 12 mm, enough for
  // the short captions.
  auto label = [&](const std::string& name, const std::string& caption, double left, int row,
                   double width = 12) {
    return AddLabel(r, name, caption, Bold(left, kRowTop[row], width));
  };
  auto field = [&](const std::string& name, const std::string& dataField, double left, int row,
                   double width) {
    return AddDBText(r, name, dataField, Bold(left, kRowTop[row], width));
  };
  // Spans 100 mm of row 0. Its printed text comes from ppLabel9GetText.
  ppLabel9 = label("ppLabel9", "DEMO", kLeftLabel, 0, 100);
  ppLabel9->onGetTextName = "ppLabel9GetText";
  plblNAME = label("plblNAME", "NAME", kLeftLabel, 1);
  plblNAME1 = label("plblNAME1", ":", kLeftColon, 1, 2);
  ppDBText6 = field("ppDBText6", "EMP_NAME", kLeftValue, 1, 95);
  plblDEPT = label("plblDEPT", "DEPT", kLeftLabel, 2);
  ppLabel22 = label("ppLabel22", ":", kLeftColon, 2, 2);
  ppDBTextDEPT = field("ppDBTextDEPT", "DEPARTMENT_CODE", kLeftValue, 2, 95);
  // The DEPT and OCCP fields share the ppDBTextDEPTGetText handler, while the category field uses
  // ppDBTextOccpGetText.
  ppDBTextDEPT->onGetTextName = "ppDBTextDEPTGetText";
  ppLabelOCCP = label("ppLabelOCCP", "OCCP", kLeftLabel, 3);
  ppLabelOCCP1 = label("ppLabelOCCP1", ":", kLeftColon, 3, 2);
  ppDBTextOccp = field("ppDBTextOccp", "OCCUPATION_CODE", kLeftValue, 3, 95);
  ppDBTextOccp->onGetTextName = "ppDBTextDEPTGetText";
  // The OCCP row is hidden, but its place at row 3 stays reserved, so CATE still prints at row 4.
  ppLabelOCCP->visible = ppLabelOCCP1->visible = ppDBTextOccp->visible = false;
  pplabelCategory = label("pplabelCategory", "CATE", kLeftLabel, 4, 25);
  plblCATE1 = label("plblCATE1", ":", kLeftColon, 4, 2);
  ppDBTextCategoryDesc = field("ppDBTextCategoryDesc", "CATEGORY_CODE", kLeftValue, 4, 95);
  ppDBTextCategoryDesc->onGetTextName = "ppDBTextOccpGetText";

  ppLabelPERIOD = label("ppLabelPERIOD", "PERIOD", kRightLabel, 0, 15);
  ppLabelPeriodSeparater = label("ppLabelPeriodSeparater", ":", kRightColon, 0, 2);
  // Empty caption; the printed text comes only from ppLabel13GetText.
  ppLabelPeriodDesc = label("ppLabelPeriodDesc", "", kRightValue, 0, 33);
  ppLabelPeriodDesc->onGetTextName = "ppLabel13GetText";
  plblEMPNO = label("plblEMPNO", "EMPLOYEE#", kRightLabel, 1, 15);
  plblEMPNO1 = label("plblEMPNO1", ":", kRightColon, 1, 2);
  ppDBText8 = field("ppDBText8", "EMP_NO", kRightValue, 1, 33);
  ppLabelSTATUS = label("ppLabelSTATUS", "EMP STATUS", kRightLabel, 2, 15);
  ppLabelSTATUS1 = label("ppLabelSTATUS1", ":", kRightColon, 2, 2);
  // No data field is bound, so the status prints only what its handler returns, and only once it
  // is made visible.
  ppDBTextSTATUS = field("ppDBTextSTATUS", "", kRightValue, 2, 33);
  ppDBTextSTATUS->onGetTextName = "ppDBTextSTATUSGetText";
  ppDBTextSTATUS->visible = false;
  plblHIRED_DATE = label("plblHIRED_DATE", "HIRED DATE", kRightLabel, 3, 15);
  plblHIRED_DATE1 = label("plblHIRED_DATE1", ":", kRightColon, 3, 2);
  pdbtxtHIRED_DATE = field("pdbtxtHIRED_DATE", "HIRED_DATE", kRightValue, 3, 33);
  pdbtxtHIRED_DATE->displayFormat = "DD/MM/YYYY";
  ppLabelNRIC = label("ppLabelNRIC", "NRIC/FIN", kRightLabel, 4, 15);
  ppLabelNRIC->onGetTextName = "ppLabelNRICGetText";
  ppLabel19 = label("ppLabel19", ":", kRightColon, 4, 2);
  ppDBTextNRIC = field("ppDBTextNRIC", "NEW_IC", kRightValue, 4, 33);
  ppDBTextNRIC->onGetTextName = "ppDBTextNRICGetText";

  // heading takes a whole Box because some headings are right-aligned through EndingAt and others
  // left-aligned through Bold.
  auto heading = [&](const std::string& name, const std::string& caption, const Box& box) {
    return AddLabel(r, name, caption, box);
  };
  plblDESC = heading("plblDESC", "DESCRIPTION ", Bold(9, kHeadingTop, 28));
  ppLabel_DAYS = heading("ppLabel_DAYS", "HOURS / DAYS ", Bold(39.8, kHeadingTop, 22));
  ppLabelRATE = heading("ppLabelRATE", "RATE", Bold(63, kHeadingTop, 16));
  // The right edge of EARNINGS, 91.2, lines up with the AMT1 column (91.3) and its total (91.5).
  plblEARNING = heading("plblEARNING", "EARNINGS", EndingAt(91.2, kHeadingTop, 22, 8, true));
  plblDESCHRS = heading("plblDESCHRS", "HOURS/DAYS", EndingAt(152.4, kHeadingTop, 20, 8, true));
  ppLabel10 = heading("ppLabel10", "DEDUCTIONS", EndingAt(173.6, kHeadingTop, 22, 8, true));
  ppLabel10->onGetTextName = "ppLabel10GetText";
  // plblC1 to plblC7 share the heading row with the standard headings. plblC1 and plblDESC even
  // share the same box. They are created hidden so the two sets never print together.
  plblC1 = heading("plblC1", "DESCRIPTION ", Bold(9, kHeadingTop, 28));
  plblC2 = heading("plblC2", "OT HR/MTH", Bold(39.8, kHeadingTop, 18));
  plblC3 = heading("plblC3", "OT", EndingAt(91.2, kHeadingTop, 10, 8, true));
  plblC4 = heading("plblC4", "DESCRIPTION ", Bold(96, kHeadingTop, 28));
  plblC5 = heading("plblC5", "DAYS/MTH", EndingAt(152.4, kHeadingTop, 18, 8, true));
  plblC6 = heading("plblC6", "TOTAL", EndingAt(173.6, kHeadingTop, 12, 8, true));
  plblC7 = heading("plblC7", "TOTAL WAGES", Bold(63, kHeadingTop, 22));
  for (report::Label* custom : {plblC1, plblC2, plblC3, plblC4, plblC5, plblC6, plblC7}) {
    custom->visible = false;
  }
}

void PayslipLayout::BuildDetail() {
  report::Band& band = *ppDetailBand2;
  // The band is one text row high (3.7) and prints once per payslip line: earnings on the left,
  // deductions on the right.
  band.height = 3.7;
  band.beforeGenerateName = "ppDetailBand2BeforeGenerate";
  // Both events go to the same handler name.
  band.beforePrintName = "ppDetailBand2BeforeGenerate";
  auto text = [&](const std::string& name, const std::string& field, const Box& box) {
    return AddDBText(band, name, field, box);
  };
  ppDBText2 = text("ppDBText2", "DESC1", Box{8.5, 0, 43.655, 3.7});
  ppDBTextDAYS = text("ppDBTextDAYS", "DAYS", Box{49.53, 0, 10.5, 3.7});
  ppDBTextDAYS->onGetTextName = "ppDBText9GetText";
  ppDBTextRATE1 = text("ppDBTextRATE1", "RATE1", Box{60.6, 0, 13, 3.7});
  ppDBTextRATE1->onGetTextName = "ppDBTextRATE1GetText";
  // AMT1 ends at 91.3, so it stays left of the single-character TYPE1 column at 91.8 and the
  // divider at 95.
  ppDBText3 = text("ppDBText3", "AMT1", EndingAt(91.3, 0, 17));
  ppDBText3->displayFormat = "#,##0.00";
  ppDBText3->onGetTextName = "ppDBText3GetText";
  ppDBText14 = text("ppDBText14", "TYPE1", Box{91.8, 0, 3, 3.7});
  ppDBText14->onGetTextName = "ppDBText14GetText";
  // This divider at x 95 continues the group footer's vertical line at the same x.
  AddLine(band, "ppLine5", 95, 0, 3.7, LineOrientation::kVertical);
  ppDBText4 = text("ppDBText4", "DESC2", Box{96, 0, 45, 3.7});
  ppDBText13 = text("ppDBText13", "RATE2", Box{141.552, 0, 12, 3.7});
  ppDBText5 = text("ppDBText5", "AMT2", EndingAt(172, 0, 17));
  ppDBText5->displayFormat = "#,##0.00";
  ppDBText5->onGetTextName = "ppDBText5GetText";
  ppDBText15 = text("ppDBText15", "TYPE2", Box{172.5, 0, 3, 3.7});
  // TYPE2 reuses TYPE1's handler name.
  ppDBText15->onGetTextName = "ppDBText14GetText";
}

}  // namespace payslip::slip
