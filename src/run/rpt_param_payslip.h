#pragma once

#include <memory>
#include <string>

#include "lines/line_build_options.h"
#include "lines/line_build_outcome.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "query/data_module_emp.h"
#include "report/payslip_print_options.h"

namespace payslip::host {
struct CallContext;
}

namespace payslip::run {

// The payslip parameter dialog: pay cycles, employee or code range, periods, sort
// order and print options. Most options are bound to the company setup tables
// (PAYPARA1 of the payroll year, PAYPARA), so they persist per database. The line
// builder and the runs read its controls while it stays open.
class TRptParamPaySlip : public ui::Form {
 public:
  // Creates the dialog with its employee data module and binds the options to
  // PAYPARA. Raises the database's error when a table it opens is missing.
  // REQUIRES: connection open; `context` outlives the dialog.
  TRptParamPaySlip(db::Connection& connection, const host::CallContext& context);
  ~TRptParamPaySlip() override;

  // Cycle text of the chosen pay period: "M", "E", "S", "B", "M,E", "1" … "5",
  // "C" or "D"; the call's cycle code until a period is chosen.
  std::string SelectedCycle;

  // PAYPARA1 of the payroll year (with the table password), PAYPARA, and the
  // audit table.
  db::Table TableCoSetup;
  db::Table wwTablePPara;
  db::Table TableAuditHD;
  std::unique_ptr<query::TDataModuleEmp> DataModuleEmp;

  ui::PageControl PageControl1{*this, "PageControl1"};
  ui::TabSheet TabSheet1{*this, "TabSheet1", PageControl1, "Parameter"};
  ui::TabSheet TabSheet2{*this, "TabSheet2", PageControl1, "Footer Message"};
  ui::TabSheet TabSheet3{*this, "TabSheet3", PageControl1, "Free Fields"};
  ui::TabSheet TabSheet4{*this, "TabSheet4", PageControl1, "Casual Payment Period"};

  // Pay period and the extra cycles added to it.
  ui::RadioGroup RadioGroup1{*this, "RadioGroup1", "Select Pay Period"};
  ui::CheckBox BonusBox{*this, "BonusBox", "Bonus "};
  ui::CheckBox SpecBox{*this, "SpecBox", "Special "};
  ui::CheckBox CheckBoxCLAIM1{*this, "CheckBoxCLAIM1", "Claim 1"};
  ui::CheckBox CheckBoxCLAIM2{*this, "CheckBoxCLAIM2", "Claim 2"};
  ui::CheckBox Week1{*this, "Week1", "Week1"};
  ui::CheckBox Week2{*this, "Week2", "Week2"};
  ui::CheckBox Week3{*this, "Week3", "Week3"};
  ui::CheckBox Week4{*this, "Week4", "Week4"};
  ui::CheckBox Week5{*this, "Week5", "Week5"};

  // Sort order and the range it offers.
  ui::RadioGroup DBRadioGroupSort{*this, "DBRadioGroupSort", "Sort Payslip By :"};
  ui::Label LabelFrom{*this, "LabelFrom", "From Employee"};
  ui::LookupCombo wwDBLookupComboDlg1{*this, "wwDBLookupComboDlg1"};
  ui::Label LabelTo{*this, "LabelTo", "To Employee"};
  ui::LookupCombo wwDBLookupComboDlg2{*this, "wwDBLookupComboDlg2"};

  ui::Label LabelGiroDate{*this, "LabelGiroDate", "Giro Date"};
  ui::DateTimePicker wwDBDateTimePicker1{*this, "wwDBDateTimePicker1"};
  ui::CheckBox wwCheckBoxMultiplePeriod{*this, "wwCheckBoxMultiplePeriod",
                                        "Print Multiple Period Payslip?"};
  ui::Panel PanelPeriod{*this, "PanelPeriod"};
  ui::Label LabelFromPeriod{*this, "LabelFromPeriod", "From Period"};
  ui::ComboBox wwDBComboBox1{*this, "wwDBComboBox1"};
  ui::Label LabelToPeriod{*this, "LabelToPeriod", "To Period"};
  ui::ComboBox wwDBComboBox2{*this, "wwDBComboBox2"};

  ui::Label LabelFormat{*this, "LabelFormat", "Payslip option"};
  ui::ComboBox wwDBComboBoxFORMAT{*this, "wwDBComboBoxFORMAT"};
  ui::Label LabelMVC{*this, "LabelMVC", "MVC option"};
  ui::ComboBox wwDBComboBoxMVC{*this, "wwDBComboBoxMVC"};
  ui::Label LabelCPF{*this, "LabelCPF", "CPF option"};
  ui::ComboBox CPFContributionChk{*this, "CPFContributionChk"};

  // Print options of PAYPARA, group A (bound when PAYPARA has IS_PRN_CATEGORY).
  ui::CheckBox wwCheckBoxZeroAmt{*this, "wwCheckBoxZeroAmt", "Print Zero amount?"};
  ui::CheckBox wwCheckBoxCategory{*this, "wwCheckBoxCategory", "Print Category?"};
  ui::CheckBox CheckBoxBank{*this, "CheckBoxBank", "Print Bank Detail?"};
  ui::CheckBox CheckBoxMSO{*this, "CheckBoxMSO", "Print MSO?"};
  ui::CheckBox DBCheckBoxBenefit{*this, "DBCheckBoxBenefit", "Excludes  Benefits entry ?"};
  ui::CheckBox CheckBoxNETT{*this, "CheckBoxNETT", "Excludes Net Salaries <= 0 ?"};
  ui::CheckBox chkCPF{*this, "chkCPF", "Print CPF Indicator"};
  ui::CheckBox chkCPF_ER{*this, "chkCPF_ER", "Print ER.CPF only?"};
  ui::CheckBox chkPassword{*this, "chkPassword", "Print Password?"};
  ui::CheckBox chkWDAY{*this, "chkWDAY", "Print Working Days?"};
  ui::CheckBox CheckBoxNRIC{*this, "CheckBoxNRIC", "Print NRIC? "};
  ui::CheckBox CheckBoxFWL{*this, "CheckBoxFWL", "Print FWL"};
  ui::CheckBox CheckBoxAddr{*this, "CheckBoxAddr", "Print Employee's Address?"};
  ui::CheckBox chkEMP{*this, "chkEMP", "Print Employee# on Address?"};
  ui::CheckBox chkDept{*this, "chkDept", "Print Department  on Adrdress?"};
  ui::CheckBox chkPrd{*this, "chkPrd", "Print Period on Address?"};
  // Group B (bound when PAYPARA has IS_PRN_OCCP).
  ui::CheckBox CheckBoxOccp{*this, "CheckBoxOccp", "Print Occupation?"};
  ui::CheckBox CheckBoxYTD{*this, "CheckBoxYTD", "Print YTD amount?"};
  ui::CheckBox CheckBoxSDF{*this, "CheckBoxSDF", "Print SDF"};
  ui::CheckBox chkSHOWOT{*this, "chkSHOWOT", "Print Overtime Period"};
  ui::CheckBox chkBASIC{*this, "chkBASIC", "Print Basic Salaries"};
  ui::CheckBox chkAdvanceMidMonthAdvance{*this, "chkAdvanceMidMonthAdvance",
                                         "Print Mid Month Advance?"};
  // Always bound: leave flags and message source of PAYPARA1.
  ui::CheckBox wwCheckBoxAnnu{*this, "wwCheckBoxAnnu", "Print Annual Leave?"};
  ui::CheckBox wwCheckBoxSick{*this, "wwCheckBoxSick", "Print Sick Leave?"};
  ui::RadioGroup DBRadioGroupMsg{*this, "DBRadioGroupMsg", "Payslip Msg from:"};

  ui::Label LabelFooter{*this, "LabelFooter", "Message Footer"};
  ui::Memo DBMemo1{*this, "DBMemo1"};

  // Labels of the payslip's total lines.
  ui::Label LabelBASIC{*this, "LabelBASIC", "BASIC"};
  ui::Edit DBEdit1{*this, "DBEdit1"};
  ui::Label LabelNPL{*this, "LabelNPL", "TOTAL NPL"};
  ui::Edit DBEdit5{*this, "DBEdit5"};
  ui::Label LabelOT{*this, "LabelOT", "TOTAL OT"};
  ui::Edit DBEdit6{*this, "DBEdit6"};
  ui::Label LabelShift{*this, "LabelShift", "TOTAL SHIFT"};
  ui::Edit DBEdit7{*this, "DBEdit7"};
  ui::Label LabelRestDay{*this, "LabelRestDay", "TOTAL REST DAY"};
  ui::Edit DBEdit8{*this, "DBEdit8"};

  // Casual payroll payment dates.
  ui::Label LabelPaymentFrom{*this, "LabelPaymentFrom", "Payment From"};
  ui::DateTimePicker wdbdtmpckrTermDataC1{*this, "wdbdtmpckrTermDataC1"};
  ui::Label LabelPaymentTo{*this, "LabelPaymentTo", "Payment To"};
  ui::DateTimePicker wdbdtmpckrTermDataC2{*this, "wdbdtmpckrTermDataC2"};

  // Output folder of electronic payslips (CORVETTA).
  ui::Panel PanelLocation{*this, "PanelLocation"};
  ui::Label LabelLocation{*this, "LabelLocation", "File Location :"};
  ui::Edit wwDbEdtLocation{*this, "wwDbEdtLocation"};
  ui::Button btnOutput{*this, "btnOutput", "..."};

  ui::Button BitBtn5{*this, "BitBtn5", "View Payslip Info"};
  ui::Button BitBtn4{*this, "BitBtn4", "Clear PaySlip"};
  ui::Button SpeedButton1{*this, "SpeedButton1", "Payslip Desginer"};
  ui::Button BitBtnGenerate{*this, "BitBtnGenerate", "Generate Payslip"};
  ui::Button s{*this, "s", "Preview"};
  ui::Button BitBtn1{*this, "BitBtn1", "&Close"};

  // Handlers.
  void FormShow();
  bool FormCloseQuery();
  void FormKeyDown(ui::Key& key);
  void RadioGroup1Click();
  void DBRadioGroupSortClick();
  void wwCheckBoxMultiplePeriodClick();
  void wwDBComboBoxFORMATCloseUp();
  void btnOutputClick();
  void BitBtn1Click();
  void sClick();
  void BitBtnGenerateClick();
  // "Clear PaySlip" and "View Payslip Info" (internet pay advice).
  void BitBtn4Click();
  void BitBtn5Click();
  // Writes `text` as an operation audit row of the call (AUDITDET).
  void WriteOperationAudit(const std::string& text);

  const host::CallContext& Context() const { return context_; }

  // The choices of the dialog and the call's values, as the line builder takes them.
  lines::LineBuildOptions LineOptions() const;
  // The choices of the dialog as the report form reads them.
  slip::PayslipPrintOptions PrintOptions() const;
  // Builds the payslip lines the dialog's choices ask for: the period of the call,
  // or every period of the From/To range in multiple-period mode; answers what the
  // build did (a stop, the payslips written).
  lines::LineBuildOutcome BuildLines();

 private:
  void Layout();
  void BindOptions();
  // Points the range boxes at employees or codes as the sort choice asks, with
  // the first and last entry as the range.
  void ApplySortChoice();
  void OpenEmployeeList(const std::string& order);
  // PAYPARA1 open, showing the row of the payroll year only.
  void OpenCompanySetup();

  db::Connection& connection_;
  const host::CallContext& context_;
  TRptParamPaySlip* previous_ = nullptr;
};

// The payslip parameter dialog while it exists; nullptr otherwise.
TRptParamPaySlip* RptParamPaySlip();

}  // namespace payslip::run
