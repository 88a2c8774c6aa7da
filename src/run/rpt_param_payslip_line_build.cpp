// What the payslip dialog hands the line builder: its choices and the call's values.
#include <string>

#include "host/call_context.h"
#include "host/call_start.h"
#include "lines/line_build.h"
#include "run/rpt_param_payslip.h"

namespace payslip::run {

// Gathers the host call's values and the dialog's current choices into one options record;
// BuildLines reads it at the moment of the click.
lines::LineBuildOptions TRptParamPaySlip::LineOptions() const {
  lines::LineBuildOptions options;
  options.userId = context_.userId;
  // A user id is a key: trailing blanks do not count.
  options.privilegedUser =
      context_.userId.substr(0, context_.userId.find_last_not_of(' ') + 1) == host::kPrivilegedUser;
  options.payrollKind = context_.payrollKind;
  options.clientProfile = context_.clientProfile;
  options.clientProfile1 = context_.clientProfile1;
  options.clientProfile2 = context_.clientProfile2;
  options.hostClientCode = context_.hostClientCode;
  options.payrollYear = context_.payrollYear;
  options.mainWindowPeriod = context_.period;
  options.accessClause = context_.accessClause;
  options.queryClause = context_.queryClause;
  options.extraClause = context_.extraClause;

  // BuildLines picks the single-period build when toPeriod is empty, so only a ticked
  // multiple-period box sets it, from the second period combo.
  if (wwCheckBoxMultiplePeriod.Checked()) {
    options.period = wwDBComboBox1.Value();
    options.toPeriod = wwDBComboBox2.Value();
  } else {
    options.period = context_.period;
  }
  // Each ticked box adds its one-letter code in the array's order: Week1, Week3 and the bonus box
  // ticked give "13B"; nothing ticked gives empty text.
  std::string ticked;
  const std::pair<const ui::CheckBox*, char> boxes[] = {
      {&Week1, '1'},   {&Week2, '2'},          {&Week3, '3'},
      {&Week4, '4'},   {&Week5, '5'},          {&BonusBox, 'B'},
      {&SpecBox, 'S'}, {&CheckBoxCLAIM1, 'C'}, {&CheckBoxCLAIM2, 'D'}};
  for (const auto& [box, code] : boxes) {
    if (box->Checked()) ticked += code;
  }
  // The radio group's index, the selected cycle and the ticked codes go together to
  // CycleChoice::FromIndex.
  options.cycles = payroll::CycleChoice::FromIndex(RadioGroup1.ItemIndex(), SelectedCycle, ticked);
  options.sortIndex = DBRadioGroupSort.ItemIndex();
  options.rangeFrom = wwDBLookupComboDlg1.Value();
  options.rangeTo = wwDBLookupComboDlg2.Value();
  options.excludeNonPositiveNett = CheckBoxNETT.Checked();
  options.employerCpfOnly = chkCPF_ER.Checked();
  options.printZeroAmount = wwCheckBoxZeroAmt.Checked();
  options.excludeBenefits = DBCheckBoxBenefit.Checked();
  options.printBasicSalaries = chkBASIC.Checked();
  options.printMidMonthAdvance = chkAdvanceMidMonthAdvance.Checked();
  // The box's items run in the builder's order; no choice means no MVC line.
  const int mvc = wwDBComboBoxMVC.ItemIndex();
  // ItemIndex is negative when nothing is selected, which maps to kMvcNone; any other index passes
  // through unchanged.
  options.mvcOption = mvc < 0 ? lines::kMvcNone : mvc;
  return options;
}

// The options are read once and used for either call, so both builds see the same snapshot of the
// dialog.
lines::LineBuildOutcome TRptParamPaySlip::BuildLines() {
  const lines::LineBuildOptions options = LineOptions();
  if (options.toPeriod.empty()) {
    return lines::BuildPayslipLines(connection_, options, true, options.period);
  }
  return lines::BuildPayslipLinesForRange(connection_, options, options.period, options.toPeriod);
}

}  // namespace payslip::run
