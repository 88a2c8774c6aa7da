/*
 * Declares PayslipLayout. It owns the report ppReport1 and exposes each band, group, region and
 * component the constructor creates as a public raw pointer. The pointers start null and are
 * assigned by the private Build steps, which the constructor runs in order. Handlers and templates
 * reach components through these pointers or through the names given when they are created.
 * Copying is deleted because a copy's pointers would still point into the source's report.
 */
#pragma once

#include "platform/report/report.h"

namespace payslip::slip {

// The payslip report `ppReport1` and its built-in layout: bands, group, regions
// and components under the names that templates and handlers use. Every named
// pointer points into ppReport1 and stays valid as long as the layout lives; a
// template changes their properties, never their identity. Positions are
// millimetres from the band's top left; text is Arial.
class PayslipLayout {
 public:
  // After construction, each pointer member below has been assigned by one of the Build steps.
  PayslipLayout();
  PayslipLayout(const PayslipLayout&) = delete;
  PayslipLayout& operator=(const PayslipLayout&) = delete;
  // The components belong to ppReport1 and are destroyed with it. No pointer here may be used once
  // the layout is gone.
  virtual ~PayslipLayout();

  // Declared before the pointers, so the report exists whenever the constructor takes addresses
  // inside it.
  report::Report ppReport1{"ppReport1"};

  // Bands and the employee group (one page per PERIODEMPCODE).
  report::Band* ppTitleBand1 = nullptr;
  report::Band* ppHeaderBand2 = nullptr;
  report::Band* ppDetailBand2 = nullptr;
  report::Band* ppFooterBand2 = nullptr;
  // The page style is reached through the band type. It holds only the watermark image.
  report::Band* ppPageStyle1 = nullptr;
  report::Group* ppGroup2 = nullptr;
  report::Band* ppGroupHeaderBand2 = nullptr;
  // The group footer holds, in turn, the totals, the left half, the salary block, the leave block
  // and the lower regions.
  report::Band* ppGroupFooterBand2 = nullptr;

  // Header: address, logo and the header block shifting below them.
  report::Region* ppRegionAddr = nullptr;
  report::Memo* ppMemo1 = nullptr;
  // The header region shifts relative to this logo region.
  report::Region* prgnLogo = nullptr;
  report::Image* ppImage3 = nullptr;
  report::Region* ppRegionHeader = nullptr;
  report::Label* ppLabelTitle = nullptr;  // "PAYSLIP ADVICE"
  report::Label* ppLabelPERIODMSG = nullptr;
  report::Label* ppLabel9 = nullptr;  // company name
  report::Label* plblNAME = nullptr;
  report::Label* plblNAME1 = nullptr;
  report::DBText* ppDBText6 = nullptr;  // EMP_NAME
  report::Label* plblDEPT = nullptr;
  report::Label* ppLabel22 = nullptr;
  report::DBText* ppDBTextDEPT = nullptr;
  // The OCCP label, colon and field are hidden at construction.
  report::Label* ppLabelOCCP = nullptr;
  report::Label* ppLabelOCCP1 = nullptr;
  report::DBText* ppDBTextOccp = nullptr;
  report::Label* pplabelCategory = nullptr;
  report::Label* plblCATE1 = nullptr;
  report::DBText* ppDBTextCategoryDesc = nullptr;
  report::Label* ppLabelPERIOD = nullptr;
  report::Label* ppLabelPeriodSeparater = nullptr;
  report::Label* ppLabelPeriodDesc = nullptr;
  report::Label* plblEMPNO = nullptr;
  report::Label* plblEMPNO1 = nullptr;
  report::DBText* ppDBText8 = nullptr;  // EMP_NO
  report::Label* ppLabelSTATUS = nullptr;
  report::Label* ppLabelSTATUS1 = nullptr;
  // Has no data field and is hidden at construction.
  report::DBText* ppDBTextSTATUS = nullptr;
  report::Label* plblHIRED_DATE = nullptr;
  report::Label* plblHIRED_DATE1 = nullptr;
  report::DBText* pdbtxtHIRED_DATE = nullptr;
  report::Label* ppLabelNRIC = nullptr;
  report::Label* ppLabel19 = nullptr;
  report::DBText* ppDBTextNRIC = nullptr;
  // Column headings, standard and "Custom 1" (plblC1 .. plblC7, hidden).
  report::Label* plblDESC = nullptr;
  report::Label* ppLabel_DAYS = nullptr;
  report::Label* ppLabelRATE = nullptr;
  report::Label* plblEARNING = nullptr;
  report::Label* plblDESCHRS = nullptr;
  report::Label* ppLabel10 = nullptr;  // "DEDUCTIONS"
  // plblC1 to plblC7 are created hidden, over the standard headings.
  report::Label* plblC1 = nullptr;
  report::Label* plblC2 = nullptr;
  report::Label* plblC3 = nullptr;
  report::Label* plblC4 = nullptr;
  report::Label* plblC5 = nullptr;
  report::Label* plblC6 = nullptr;
  report::Label* plblC7 = nullptr;

  // Detail: one payslip line.
  report::DBText* ppDBText2 = nullptr;  // DESC1
  report::DBText* ppDBTextDAYS = nullptr;
  report::DBText* ppDBTextRATE1 = nullptr;
  report::DBText* ppDBText3 = nullptr;   // AMT1
  report::DBText* ppDBText14 = nullptr;  // TYPE1
  report::DBText* ppDBText4 = nullptr;   // DESC2
  report::DBText* ppDBText13 = nullptr;  // RATE2
  report::DBText* ppDBText5 = nullptr;   // AMT2
  report::DBText* ppDBText15 = nullptr;  // TYPE2

  // Group footer: totals.
  report::Label* plblEARNING1 = nullptr;  // "TOTAL EARNINGS"
  report::Label* ppLabelTotalDeductions = nullptr;
  report::DBText* ppDBText1 = nullptr;   // FCURR_CODE
  report::DBText* ppDBText12 = nullptr;  // FCURR_CODE
  // ppDBCalc1 and ppDBCalc2 are the visible AMT1 and AMT2 totals. ppDBCalc3 to ppDBCalc8 are
  // hidden and have no data field.
  report::DBCalc* ppDBCalc1 = nullptr;
  report::DBCalc* ppDBCalc2 = nullptr;
  report::DBCalc* ppDBCalc3 = nullptr;
  report::DBCalc* ppDBCalc4 = nullptr;
  report::DBCalc* ppDBCalc5 = nullptr;
  report::DBCalc* ppDBCalc6 = nullptr;
  report::DBCalc* ppDBCalc7 = nullptr;
  report::DBCalc* ppDBCalc8 = nullptr;
  // Left half: bank lines, messages, dates, password.
  report::Label* ppLabel20 = nullptr;
  report::Label* ppLabel1 = nullptr;
  report::Label* ppLabel2 = nullptr;
  report::Label* ppLabel5 = nullptr;
  report::Label* ppLabel6 = nullptr;
  report::Label* ppLabel7 = nullptr;
  report::Label* ppLabel8 = nullptr;
  report::Label* ppLabel16 = nullptr;
  report::Label* ppLabelMessage1 = nullptr;
  report::Label* ppLabelMessage2 = nullptr;
  report::Label* ppLabelMSO = nullptr;
  report::Label* plblPAYSLIP1 = nullptr;
  report::Label* plblPAYSLIPDESC = nullptr;
  report::Label* plblOTPERIOD = nullptr;
  report::Label* plblOTDESC = nullptr;
  report::Label* plblPAYMENTDATE = nullptr;
  report::Label* plblPAYDATE = nullptr;
  // The invoice-date and licence lines are hidden at construction.
  report::Label* ppLabelInvoiceDate = nullptr;
  report::Label* ppLabelEmpLicense = nullptr;
  report::Label* plblPassword = nullptr;
  // Right half: salary information.
  report::Label* ppLabelSalaryInfo = nullptr;
  report::Label* plblCurrent = nullptr;
  report::Label* plblBALANCE = nullptr;
  report::Label* ppLabelNettPay = nullptr;  // "NETT PAY"
  report::Label* ppLabelNETT_CURR = nullptr;
  report::Label* ppLabelNETT_WAGE = nullptr;
  report::Label* ppLabelGrossWage = nullptr;  // "GROSS WAGE"
  // ppLabel41 is the current gross wage. ppLabel49 and ppLabel52 are captions whose text comes
  // only from their handlers.
  report::Label* ppLabel41 = nullptr;
  report::Label* ppLabelGROSS_WAGE = nullptr;
  report::Label* ppLabelCPFWAGE = nullptr;
  report::Label* ppLabelCPFWAGECUR = nullptr;
  report::Label* ppLabelCPFWAGEYTD = nullptr;
  report::Label* ppLabelERCPF1 = nullptr;
  report::Label* ppLabelCPFERCUR = nullptr;
  report::Label* ppLabelCPFERYTD = nullptr;
  report::Label* ppLabelEECPF1 = nullptr;
  report::Label* ppLabelCPFEECUR = nullptr;
  report::Label* ppLabelCPFEEYTD = nullptr;
  report::Label* ppLabel49 = nullptr;
  report::Label* ppLabel4 = nullptr;
  report::Label* ppLabelYTDOTH1 = nullptr;
  report::Label* ppLabel52 = nullptr;
  report::Label* ppLabel50 = nullptr;
  report::Label* ppLabelYTDOTH2 = nullptr;
  report::Label* ppLabelSDL_LABEL = nullptr;
  report::Label* ppLabelSDL = nullptr;
  report::Label* ppLabelYTDSDL = nullptr;
  report::Label* ppLabelFWL_LABEL = nullptr;
  report::Label* ppLabelFWL = nullptr;
  report::Label* ppLabelYTDFWL = nullptr;
  // Leave information and working days.
  report::Line* plnLV1 = nullptr;
  report::Line* plnLV2 = nullptr;
  report::Label* plblLV_Info = nullptr;
  report::Label* plblLV_Header1 = nullptr;
  report::Label* plblLV_Header2 = nullptr;
  report::Label* plblLV_Header3 = nullptr;
  // Each leave type sits in a region of its own.
  report::Region* prgnANNULV = nullptr;
  report::Label* plblANNUAL = nullptr;
  report::Label* LabelANNUCUR = nullptr;
  report::Label* LabelANNUYTD = nullptr;
  report::Label* LabelANNUBAL = nullptr;
  report::Region* prgnSICKLV = nullptr;
  report::Label* plblSICKLV = nullptr;
  report::Label* LabelSICKCUR = nullptr;
  report::Label* LabelSICKYTD = nullptr;
  report::Label* LabelSICKBAL = nullptr;
  // plbl2 is the Working Days caption and ppLabel33 its value in the current-month column.
  report::Label* plbl2 = nullptr;
  report::Label* ppLabel33 = nullptr;
  // Below the salary block: home/host split, medical table, annual leave table.
  report::Region* ppRegion3 = nullptr;
  report::Label* ppLabelFCURR = nullptr;
  report::Label* ppLabel_HOME = nullptr;
  report::Label* ppLabel_HOST1 = nullptr;
  report::Label* ppLabel_HOST2 = nullptr;
  report::Label* ppLabel_HOST3 = nullptr;
  report::Label* ppLabel_HOST4 = nullptr;
  report::Label* ppLabelNETT = nullptr;
  report::Region* ppRegionMedical = nullptr;
  report::Label* plbl_Claim1 = nullptr;
  report::Label* plbl_Claim2 = nullptr;
  report::Label* plbl_Claim3 = nullptr;
  report::Label* plblENT1 = nullptr;
  report::Label* plblENT2 = nullptr;
  report::Label* plblENT3 = nullptr;
  report::Label* plblTAKEN1 = nullptr;
  report::Label* plblTAKEN2 = nullptr;
  report::Label* plblTAKEN3 = nullptr;
  report::Label* plblBAL1 = nullptr;
  report::Label* plblBAL2 = nullptr;
  report::Label* plblBAL3 = nullptr;
  report::Region* prgnLEAVEINFO = nullptr;
  // Five amounts in a row, one per table column.
  report::Label* plblBF = nullptr;
  report::Label* plblENTITLE = nullptr;
  report::Label* plblTAKEN = nullptr;
  report::Label* plblADJUST = nullptr;
  report::Label* plblBAL = nullptr;

  // Footer: custom footer memo and the footer message below it.
  report::Region* ppRegion6 = nullptr;
  report::Memo* ppMemoFooter = nullptr;
  report::Region* ppRegion5 = nullptr;
  report::Label* ppLabelFooter = nullptr;

  // Page style: the watermark.
  report::Image* ppImage1 = nullptr;

 private:
  // Each step assumes the ones before it have run, as the constructor orders them.
  void BuildHeader();
  void BuildHeaderBlock();
  void BuildDetail();
  void BuildGroupFooterTotals();
  void BuildGroupFooterLeft();
  void BuildSalaryInfo();
  void BuildLeaveInfo();
  void BuildLowerRegions();
  void BuildFooter();
};

}  // namespace payslip::slip
