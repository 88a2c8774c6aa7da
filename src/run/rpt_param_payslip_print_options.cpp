// What the payslip dialog hands the report form: its choices as they stand.
#include "host/call_context.h"
#include "report/payslip_print_options.h"
#include "run/rpt_param_payslip.h"

namespace payslip::run {

// Unlike LineOptions, this passes both period combos whether or not multiple periods are ticked.
// It passes the MVC combo's value rather than its index. It also passes the CPF controls'
// visibility beside their values.
slip::PayslipPrintOptions TRptParamPaySlip::PrintOptions() const {
  slip::PayslipPrintOptions options;
  const int period = RadioGroup1.ItemIndex();
  options.payPeriodIndex = period;
  // An index outside the group's items gives empty text rather than reading past the list. This
  // includes -1, when no pay period is selected.
  options.payPeriodText = period >= 0 && period < static_cast<int>(RadioGroup1.items.size())
                              ? RadioGroup1.items[period]
                              : "";
  options.selectedCycle = SelectedCycle;
  options.bonusCycle = BonusBox.Checked();
  options.specialCycle = SpecBox.Checked();
  options.claim1Cycle = CheckBoxCLAIM1.Checked();
  options.claim2Cycle = CheckBoxCLAIM2.Checked();
  // The five week boxes fill weekCycles in order, Week1 at index 0.
  const ui::CheckBox* weeks[] = {&Week1, &Week2, &Week3, &Week4, &Week5};
  for (int i = 0; i < 5; ++i) options.weekCycles[i] = weeks[i]->Checked();
  options.sortIndex = DBRadioGroupSort.ItemIndex();

  options.multiplePeriod = wwCheckBoxMultiplePeriod.Checked();
  options.fromPeriod = wwDBComboBox1.Value();
  options.toPeriod = wwDBComboBox2.Value();
  // Dates are copied as they stand; the Giro and casual date checks live in the run handlers, not
  // here.
  options.giroDate = wwDBDateTimePicker1.GetDate();
  options.casualPaymentFrom = wdbdtmpckrTermDataC1.GetDate();
  options.casualPaymentTo = wdbdtmpckrTermDataC2.GetDate();

  // The format combo gives its shown text, while the MVC combo and the CPF control give their
  // stored values.
  options.payslipFormat = wwDBComboBoxFORMAT.Text();
  options.mvcOption = wwDBComboBoxMVC.Value();
  options.cpfOption = CPFContributionChk.Value();
  // With the visibility flag, the form can tell a hidden CPF control from one that is shown but
  // not chosen.
  options.cpfOptionVisible = CPFContributionChk.visible;
  options.messageSource = DBRadioGroupMsg.ItemIndex();
  options.footerText = DBMemo1.Text();
  options.basicLabel = DBEdit1.Text();
  options.totalNplLabel = DBEdit5.Text();
  options.totalOtLabel = DBEdit6.Text();
  options.totalShiftLabel = DBEdit7.Text();
  options.totalRestDayLabel = DBEdit8.Text();
  options.fileLocation = wwDbEdtLocation.Text();

  // Several of these choices also go to LineOptions under other names: zero amounts, benefits,
  // nett, employer CPF, basic and mid-month advance. Both read the same controls.
  options.printZeroAmount = wwCheckBoxZeroAmt.Checked();
  options.printCategory = wwCheckBoxCategory.Checked();
  options.printBankDetail = CheckBoxBank.Checked();
  options.printMso = CheckBoxMSO.Checked();
  options.excludeBenefits = DBCheckBoxBenefit.Checked();
  options.excludeNettNotPositive = CheckBoxNETT.Checked();
  options.printCpfIndicator = chkCPF.Checked();
  options.printErCpfOnly = chkCPF_ER.Checked();
  options.printErCpfOnlyVisible = chkCPF_ER.visible;
  options.printPassword = chkPassword.Checked();
  options.printWorkingDays = chkWDAY.Checked();
  options.printNric = CheckBoxNRIC.Checked();
  options.printFwl = CheckBoxFWL.Checked();
  options.printAddress = CheckBoxAddr.Checked();
  options.printEmpNoOnAddress = chkEMP.Checked();
  options.printDeptOnAddress = chkDept.Checked();
  options.printPeriodOnAddress = chkPrd.Checked();
  options.printOccupation = CheckBoxOccp.Checked();
  options.printYtd = CheckBoxYTD.Checked();
  options.printSdf = CheckBoxSDF.Checked();
  options.printOvertimePeriod = chkSHOWOT.Checked();
  options.printBasic = chkBASIC.Checked();
  options.printMidMonthAdvance = chkAdvanceMidMonthAdvance.Checked();
  options.printAnnualLeave = wwCheckBoxAnnu.Checked();
  options.printSickLeave = wwCheckBoxSick.Checked();
  return options;
}

}  // namespace payslip::run
