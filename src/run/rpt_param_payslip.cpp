/*
 * Builds the payslip parameter dialog and makes it reachable through RptParamPaySlip() for the
 * length of the call. The constructor lays out the controls, fills the choice lists and binds
 * options to PAYPARA1 and PAYPARA. It then wires the handlers, adjusts for the call context and,
 * as its last step, registers the dialog in the call scope, keeping the dialog that was current
 * before. On show, PAYPARA1 is narrowed to the payroll year's row before the sort choice is
 * applied. On close, pending edits of both setup tables are posted. The remaining handlers switch
 * which controls are visible and fill values.
 */
#include "run/rpt_param_payslip.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "data/custom_parameters.h"
#include "data/table_access.h"
#include "host/call_context.h"
#include "platform/db/field.h"
#include "platform/ui/call_scope.h"
#include "util/period_list.h"

namespace payslip::run {
namespace {

// The payslip dialog of the running call.
TRptParamPaySlip*& current() { return ui::CallScope::Slot<TRptParamPaySlip>(); }

// Pairs a check box with the name of the PAYPARA field it is bound to; the names are string
// literals from the lists in BindOptions.
struct BoundBox {
  ui::CheckBox& box;
  const char* field;
};

}  // namespace

// previous_ records the dialog that was current before this one. This one becomes current only as
// the constructor's last step, so a throw before then leaves the old dialog current.
TRptParamPaySlip::TRptParamPaySlip(db::Connection& connection, const host::CallContext& context)
    : ui::Form("TRptParamPaySlip"),
      TableCoSetup(connection, "TableCoSetup"),
      wwTablePPara(connection, "wwTablePPara"),
      TableAuditHD(connection, "TableAuditHD"),
      connection_(connection),
      context_(context),
      previous_(current()) {
  caption = "Payslip Parameter";
  borderStyle = ui::BorderStyle::kDialog;
  centred = true;
  keyPreview = true;
  // Layout runs first and hides several controls, which the steps below may show again.
  Layout();

  RadioGroup1.items = {
      "Mid Month", "End Month", "Special Period", "Bonus Period ", "Mid && End Month", "Week1",
      "Week2",     "Week3",     "Week4",          "Week5",         "Claim1",           "Claim2"};
  // The stored value of each pay period is its cycle text.
  RadioGroup1.values = {"M", "E", "S", "B", "M,E", "1", "2", "3", "4", "5", "C", "D"};
  DBRadioGroupSort.items = {"Employee No",
                            "Name",
                            "Dept#",
                            "Cost Centre",
                            "Supervisor",
                            "Category",
                            "Division",
                            "Section",
                            "Dept+Cate+EmpNo",
                            "Company+Name",
                            "Company+Dept+Name",
                            "Dept+Sect+Branch"};
  // The value of each sort choice is its index as text, "0" to "11". This is the same index
  // SortClause takes, so the stored PAYSLIP_SORT selects the matching ORDER BY.
  for (int i = 0; i < static_cast<int>(DBRadioGroupSort.items.size()); ++i) {
    DBRadioGroupSort.values.push_back(std::to_string(i));
  }
  DBRadioGroupMsg.items = {"Employee", "Global Setup"};
  DBRadioGroupMsg.values = {"0", "1"};
  wwDBComboBoxMVC.style = ui::ComboStyle::kDropDownList;
  wwDBComboBoxMVC.SetItems(
      {{"MVC", "1"}, {"Basic+MVC", "2"}, {"Basic+MVC%", "3"}, {"None", "4"}, {"MVC%", "5"}});
  CPFContributionChk.style = ui::ComboStyle::kDropDownList;
  CPFContributionChk.SetItems(
      {{"Cur Total CPF/ YTD CPF", "3"}, {"Print Both EE.CPF/ ER.CPF", "4"}});
  wwDBComboBoxFORMAT.style = ui::ComboStyle::kDropDownList;
  wwDBComboBoxFORMAT.SetItems({{"Std format", "STD"}, {"Custom 1", "CUSTOM1"}});
  // The format combo has no binding, so every new dialog starts with the standard layout.
  wwDBComboBoxFORMAT.SetValue("STD");
  // Option boxes that start checked while they are not bound to PAYPARA.
  for (ui::CheckBox* box :
       {&wwCheckBoxZeroAmt, &CheckBoxNETT, &CheckBoxOccp, &CheckBoxYTD, &chkSHOWOT, &chkBASIC}) {
    box->SetChecked(true);
  }

  TableCoSetup.tableName = "PAYPARA1.adt";
  // The YEAR index lets OpenCompanySetup limit the table to a range on the payroll year.
  TableCoSetup.SetIndexFieldNames("YEAR");
  // A year without its setup row gets one when an option is first changed, rather
  // than the change landing on another year's row.
  TableCoSetup.onNewRecord = [this](db::DataSet& dataSet) {
    dataSet.FieldByName("YEAR").SetText(context_.payrollYear);
  };
  // The table password is enabled on PAYPARA1 and AUDITDET, not on PAYPARA.
  data::EnableTablePassword(TableCoSetup);
  wwTablePPara.tableName = "PAYPARA.ADT";
  TableAuditHD.tableName = "AUDITDET.ADT";
  data::EnableTablePassword(TableAuditHD);

  // The sort, leave flags and message source are stored per payroll year in PAYPARA1; the MVC and
  // CPF choices, the footer and the total-line labels are stored in PAYPARA.
  DBRadioGroupSort.field.Bind(TableCoSetup, "PAYSLIP_SORT");
  wwCheckBoxAnnu.field.Bind(TableCoSetup, "PAYSLIP_ANLV_FLAG");
  wwCheckBoxSick.field.Bind(TableCoSetup, "PAYSLIP_SKLV_FLAG");
  DBRadioGroupMsg.field.Bind(TableCoSetup, "PAYSLIP_MSG");
  wwDBComboBoxMVC.field.Bind(wwTablePPara, "CHAR1");
  CPFContributionChk.field.Bind(wwTablePPara, "CHAR2");
  DBMemo1.field.Bind(wwTablePPara, "PAYSLIP_FOOTER");
  DBEdit1.field.Bind(wwTablePPara, "BASIC");
  DBEdit5.field.Bind(wwTablePPara, "TOTAL_NPL");
  DBEdit6.field.Bind(wwTablePPara, "TOTAL_OT");
  DBEdit7.field.Bind(wwTablePPara, "TOTAL_SHIFT");
  DBEdit8.field.Bind(wwTablePPara, "TOTAL_RESTDAY");

  // The handlers capture `this`, so they may fire only while the dialog exists.
  onShow = [this] { FormShow(); };
  onCloseQuery = [this] { return FormCloseQuery(); };
  onKeyDown = [this](ui::Key& key) { FormKeyDown(key); };
  RadioGroup1.onClick = [this] { RadioGroup1Click(); };
  DBRadioGroupSort.onClick = [this] { DBRadioGroupSortClick(); };
  wwCheckBoxMultiplePeriod.onClick = [this] { wwCheckBoxMultiplePeriodClick(); };
  wwDBComboBoxFORMAT.onCloseUp = [this] { wwDBComboBoxFORMATCloseUp(); };
  btnOutput.onClick = [this] { btnOutputClick(); };
  BitBtn1.onClick = [this] { BitBtn1Click(); };
  s.onClick = [this] { sClick(); };
  BitBtnGenerate.onClick = [this] { BitBtnGenerateClick(); };
  BitBtn4.onClick = [this] { BitBtn4Click(); };
  BitBtn5.onClick = [this] { BitBtn5Click(); };

  // A casual payroll shows the ER-CPF-only box and hides the CPF option combo and its label; any
  // other payroll kind does the reverse.
  const bool casual = context_.payrollKind == "CASUAL";
  chkCPF_ER.visible = casual;
  LabelCPF.visible = !casual;
  CPFContributionChk.visible = !casual;
  for (ui::Control* control : std::initializer_list<ui::Control*>{
           &wwCheckBoxMultiplePeriod, &chkDept, &chkPrd, &LabelMVC, &wwDBComboBoxMVC}) {
    control->visible = true;
  }
  PageControl1.SetActivePage(&TabSheet1);
  // Holds the call's cycle code until RadioGroup1Click replaces it.
  SelectedCycle = context_.cycleCode;
  DataModuleEmp = std::make_unique<query::TDataModuleEmp>(connection_, context_.payrollYear,
                                                          context_.accessClause);
  if (context_.companyId == "COID") caption = "Payslip Dialog CO version";
  // The location panel is shown only for this client profile. Otherwise the window is 30 pixels
  // shorter, and the bottom buttons move up by the same amount, from top 592 to 562.
  if (context_.clientProfile2 == "CORVETTA") {
    PanelLocation.visible = true;
  } else {
    bounds.height -= 30;
    // The buttons keep to the bottom edge.
    for (ui::Button* button : {&BitBtn5, &BitBtn4, &SpeedButton1, &BitBtnGenerate, &s, &BitBtn1}) {
      button->bounds.top -= 30;
    }
  }
  // PAYPARA is opened before BindOptions, which checks its columns; PAYPARA1 is not opened until
  // FormShow.
  wwTablePPara.Open();
  BindOptions();
  current() = this;
}

TRptParamPaySlip::~TRptParamPaySlip() {
  DataModuleEmp.reset();
  TableCoSetup.Close();
  wwTablePPara.Close();
  // The previous dialog is restored only while this one is still current; a dialog registered
  // later is left in place.
  if (current() == this) current() = previous_;
}

TRptParamPaySlip* RptParamPaySlip() { return current(); }

void TRptParamPaySlip::Layout() {
  // Two columns on the Parameter page: the cycles and the print options on the left
  // (two columns of boxes wide enough for their captions), the sort order, range,
  // dates and layout choices on the right.
  bounds = {0, 0, 760, 640};
  // The page control spans 8 to 548 vertically; each tab sheet fills it below a 24-pixel tab
  // strip.
  PageControl1.bounds = {8, 8, 744, 540};
  for (ui::TabSheet* page : {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4}) {
    page->bounds = {4, 24, 736, 512};
  }
  auto place = [](ui::Control& control, ui::Control* parent, ui::Bounds at) {
    control.parent = parent;
    control.bounds = at;
  };
  place(RadioGroup1, &TabSheet1, {8, 8, 200, 250});
  // The cycle boxes sit in a column at x 216, 24 pixels apart; the nine boxes have tops 8 through
  // 200.
  int top = 8;
  for (ui::CheckBox* box : {&BonusBox, &SpecBox, &CheckBoxCLAIM1, &CheckBoxCLAIM2, &Week1, &Week2,
                            &Week3, &Week4, &Week5}) {
    place(*box, &TabSheet1, {216, top, 90, 20});
    top += 24;
  }
  // The right column starts at 420, and value fields start 92 pixels later at 512, after their
  // labels.
  constexpr int kRight = 420;
  constexpr int kField = kRight + 92;
  place(DBRadioGroupSort, &TabSheet1, {kRight, 8, 308, 180});
  place(LabelFrom, &TabSheet1, {kRight, 196, 90, 20});
  place(wwDBLookupComboDlg1, &TabSheet1, {kField, 196, 100, 21});
  place(LabelTo, &TabSheet1, {kRight, 222, 90, 20});
  place(wwDBLookupComboDlg2, &TabSheet1, {kField, 222, 100, 21});
  place(LabelGiroDate, &TabSheet1, {kRight, 248, 90, 20});
  place(wwDBDateTimePicker1, &TabSheet1, {kField, 248, 100, 21});
  place(wwCheckBoxMultiplePeriod, &TabSheet1, {8, 264, 220, 20});
  place(PanelPeriod, &TabSheet1, {kRight, 276, 308, 56});
  place(LabelFromPeriod, &PanelPeriod, {0, 4, 90, 20});
  place(wwDBComboBox1, &PanelPeriod, {92, 4, 100, 21});
  place(LabelToPeriod, &PanelPeriod, {0, 30, 90, 20});
  place(wwDBComboBox2, &PanelPeriod, {92, 30, 100, 21});
  place(LabelFormat, &TabSheet1, {kRight, 340, 90, 20});
  place(wwDBComboBoxFORMAT, &TabSheet1, {kField, 340, 140, 21});
  place(LabelMVC, &TabSheet1, {kRight, 366, 90, 20});
  place(wwDBComboBoxMVC, &TabSheet1, {kField, 366, 140, 21});
  place(LabelCPF, &TabSheet1, {kRight, 392, 90, 20});
  place(CPFContributionChk, &TabSheet1, {kField, 392, 200, 21});
  place(wwCheckBoxAnnu, &TabSheet1, {kRight, 420, 150, 20});
  place(wwCheckBoxSick, &TabSheet1, {kRight + 158, 420, 150, 20});
  place(DBRadioGroupMsg, &TabSheet1, {kRight, 448, 308, 40});
  // The print option boxes fill two columns from top 292, 19 pixels per row. The 22 boxes take 11
  // rows, so the last row is at 292 + 10 × 19 = 482.
  top = 292;
  int left = 8;
  for (ui::CheckBox* box : {&wwCheckBoxZeroAmt,
                            &wwCheckBoxCategory,
                            &CheckBoxBank,
                            &CheckBoxMSO,
                            &DBCheckBoxBenefit,
                            &CheckBoxNETT,
                            &chkCPF,
                            &chkCPF_ER,
                            &chkPassword,
                            &chkWDAY,
                            &CheckBoxNRIC,
                            &CheckBoxFWL,
                            &CheckBoxAddr,
                            &chkEMP,
                            &chkDept,
                            &chkPrd,
                            &CheckBoxOccp,
                            &CheckBoxYTD,
                            &CheckBoxSDF,
                            &chkSHOWOT,
                            &chkBASIC,
                            &chkAdvanceMidMonthAdvance}) {
    place(*box, &TabSheet1, {left, top, 200, 18});
    // Alternates between left (8) and right (208); the row moves down only after a right-hand box.
    left = left == 8 ? 208 : 8;
    if (left == 8) top += 19;
  }
  place(LabelFooter, &TabSheet2, {8, 8, 200, 20});
  place(DBMemo1, &TabSheet2, {8, 32, 716, 200});
  top = 8;
  for (auto [label, edit] :
       std::vector<std::pair<ui::Label*, ui::Edit*>>{{&LabelBASIC, &DBEdit1},
                                                     {&LabelNPL, &DBEdit5},
                                                     {&LabelOT, &DBEdit6},
                                                     {&LabelShift, &DBEdit7},
                                                     {&LabelRestDay, &DBEdit8}}) {
    place(*label, &TabSheet3, {8, top, 120, 20});
    place(*edit, &TabSheet3, {136, top, 240, 21});
    // The five label and edit pairs on the Free Fields page are 28 pixels apart, with tops 8
    // through 120.
    top += 28;
  }
  place(LabelPaymentFrom, &TabSheet4, {8, 8, 100, 20});
  place(wdbdtmpckrTermDataC1, &TabSheet4, {112, 8, 100, 21});
  place(LabelPaymentTo, &TabSheet4, {8, 36, 100, 20});
  place(wdbdtmpckrTermDataC2, &TabSheet4, {112, 36, 100, 21});
  // With no parent the panel sits on the form itself, below the page control, which ends at 548.
  place(PanelLocation, nullptr, {8, 554, 744, 28});
  place(LabelLocation, &PanelLocation, {4, 4, 90, 20});
  place(wwDbEdtLocation, &PanelLocation, {96, 4, 600, 21});
  place(btnOutput, &PanelLocation, {702, 4, 32, 21});
  // The buttons along the bottom; without the location panel the window is 30
  // pixels lower and they move up with its bottom edge.
  left = 8;
  // The left group's buttons are at 8, 134 and 260, and the right group's at 374, 500 and 626;
  // each is 120 wide with a 6-pixel gap.
  for (ui::Button* button : {&BitBtn5, &BitBtn4, &SpeedButton1}) {
    place(*button, nullptr, {left, 592, 120, 32});
    left += 126;
  }
  left = 374;
  for (ui::Button* button : {&BitBtnGenerate, &s, &BitBtn1}) {
    place(*button, nullptr, {left, 592, 120, 32});
    left += 126;
  }

  // Shown by the creation steps or by the choices that need them.
  for (ui::Control* control : std::initializer_list<ui::Control*>{
           &wwCheckBoxMultiplePeriod, &chkDept, &chkPrd, &LabelMVC, &wwDBComboBoxMVC, &PanelPeriod,
           &PanelLocation, &SpeedButton1}) {
    control->visible = false;
  }
}

void TRptParamPaySlip::BindOptions() {
  // Each group is bound only if PAYPARA has its marker column, so an older PAYPARA still opens.
  // Unbound boxes keep their starting state, which is checked for the boxes the constructor ticks.
  if (wwTablePPara.FindField("IS_PRN_CATEGORY") != nullptr) {
    for (const BoundBox& option : std::initializer_list<BoundBox>{
             {wwCheckBoxZeroAmt, "IS_PRN_ZEROAMT"},
             {wwCheckBoxCategory, "IS_PRN_CATEGORY"},
             {CheckBoxBank, "IS_PRN_BANKDETAIL"},
             {CheckBoxMSO, "IS_PRN_MSO"},
             {DBCheckBoxBenefit, "IS_PRN_BENEFIT"},
             {CheckBoxNETT, "IS_PRN_NETTWAGE"},
             {chkCPF, "IS_PRN_CPF"},
             {chkCPF_ER, "IS_PRN_CPF_ER"},
             {chkPassword, "IS_PRN_PWD"},
             {chkWDAY, "IS_PRN_WORKING_DAY"},
             {CheckBoxNRIC, "IS_PRN_NRIC"},
             {CheckBoxFWL, "IS_PRN_FWL"},
             {CheckBoxAddr, "IS_PRN_ADDRESS"},
             {chkEMP, "IS_PRN_EMP_NO"},
             {chkDept, "IS_PRN_DEPT"},
             {chkPrd, "IS_PRN_PERIOD"},
         }) {
      option.box.field.Bind(wwTablePPara, option.field);
    }
  }
  if (wwTablePPara.FindField("IS_PRN_OCCP") != nullptr) {
    for (const BoundBox& option : std::initializer_list<BoundBox>{
             {CheckBoxOccp, "IS_PRN_OCCP"},
             {CheckBoxYTD, "IS_PRN_YTD"},
             {CheckBoxSDF, "IS_PRN_SDF"},
             {chkSHOWOT, "IS_OVERTIME"},
             {chkBASIC, "IS_PRN_BASIC"},
             {chkAdvanceMidMonthAdvance, "BOOLEAN5"},
         }) {
      option.box.field.Bind(wwTablePPara, option.field);
    }
  }
}

void TRptParamPaySlip::OpenCompanySetup() {
  // The table is opened only if inactive, so showing the dialog again reuses it. The range with
  // start and end both at the payroll year leaves only that year's row. First moves to that row;
  // if there is none, the set is empty, and onNewRecord fills YEAR when a row is added.
  if (!TableCoSetup.Active()) TableCoSetup.Open();
  TableCoSetup.SetRange({db::Value(context_.payrollYear)}, {db::Value(context_.payrollYear)});
  TableCoSetup.First();
}

void TRptParamPaySlip::FormShow() {
  // PAYPARA1 must be on the year's row before the sort choice is applied, because the sort group
  // is bound to it.
  OpenCompanySetup();
  ApplySortChoice();
  // The pay period starts at End Month (index 1) when the call's cycle is "E", and at Mid Month
  // (index 0) otherwise.
  RadioGroup1.SetItemIndex(context_.cycleCode == "E" ? 1 : 0);
  caption += " 8/12/2021";
  // Unticks the overtime and basic salary boxes. When group B is bound, the change is an edit of
  // PAYPARA that closing posts.
  if (context_.hideOvertime) {
    chkSHOWOT.SetChecked(false);
    chkBASIC.SetChecked(false);
  }
  wwDbEdtLocation.SetText(data::PdfFolder(connection_));
}

bool TRptParamPaySlip::FormCloseQuery() {
  // Closing never fails: an option that cannot be stored is lost with the dialog.
  for (db::Table* setup : {&TableCoSetup, &wwTablePPara}) {
    try {
      // Only active tables are posted; a failure is caught, so the other table is still tried.
      if (setup->Active()) setup->Post();
    } catch (const std::exception&) {
    }
  }
  return true;
}

void TRptParamPaySlip::FormKeyDown(ui::Key& key) {
  // F2 shows the designer button, which Layout hides.
  if (key == ui::Key::kF2) SpeedButton1.visible = true;
}

void TRptParamPaySlip::RadioGroup1Click() {
  // Maps the chosen index to its cycle text; index 4 gives "M,E".
  SelectedCycle = RadioGroup1.ValueOf(RadioGroup1.ItemIndex());
}

void TRptParamPaySlip::DBRadioGroupSortClick() { ApplySortChoice(); }

void TRptParamPaySlip::wwCheckBoxMultiplePeriodClick() {
  // Multiple-period mode counts only when the box is both visible and checked. In that mode the
  // Generate button and the giro date are hidden and the From/To period panel is shown; leaving
  // the mode reverses this.
  const bool multiple = wwCheckBoxMultiplePeriod.Checked() && wwCheckBoxMultiplePeriod.visible;
  BitBtnGenerate.visible = !multiple;
  wwDBDateTimePicker1.visible = !multiple;
  LabelGiroDate.visible = !multiple;
  PanelPeriod.visible = multiple;
  if (!multiple) return;
  // The month is taken from characters 4 and 5 of the call's period; "202406" gives 6. std::stoi
  // throws if the year or month text is not a number.
  const int year = std::stoi(context_.payrollYear);
  const int month = std::stoi(context_.period.substr(4, 2));
  util::FillPeriodList(wwDBComboBox1, year, month);
  util::FillPeriodList(wwDBComboBox2, year, month);
}

void TRptParamPaySlip::wwDBComboBoxFORMATCloseUp() {
  // Choosing Custom 1 ticks SDF and FWL; choosing the standard format leaves both as they are.
  if (wwDBComboBoxFORMAT.Value() != "CUSTOM1") return;
  CheckBoxSDF.SetChecked(true);
  CheckBoxFWL.SetChecked(true);
}

void TRptParamPaySlip::BitBtn1Click() {
  // Unlike FormCloseQuery, a failing Post here throws before Close is reached, so the dialog stays
  // open.
  if (TableCoSetup.Active()) TableCoSetup.Post();
  Close();
}

}  // namespace payslip::run
