#pragma once

#include <optional>
#include <string>

#include "platform/types/date_time.h"

namespace payslip::slip {

// The choices of the payslip parameter dialog that the report form and its field
// handlers read while a payslip run prints. The dialog fills it (control names in
// the comments); the form keeps its own copy.
struct PayslipPrintOptions {
  // Pay period choice (RadioGroup1): item index 0 "Mid Month" .. 11 "Claim2", -1 none,
  // and the caption of the chosen item ("Mid && End Month", "Week1", ...).
  int payPeriodIndex = 1;
  std::string payPeriodText = "End Month";
  // Cycle text of the chosen pay period: "M", "E", "S", "B", "M,E", "1" .. "5", "C", "D".
  std::string selectedCycle = "E";
  // Extra cycles: BonusBox, SpecBox, CheckBoxCLAIM1, CheckBoxCLAIM2, Week1 .. Week5.
  bool bonusCycle = false;
  bool specialCycle = false;
  bool claim1Cycle = false;
  bool claim2Cycle = false;
  bool weekCycles[5] = {false, false, false, false, false};

  // Sort choice (DBRadioGroupSort), 0 "Employee No" .. 11 "Dept+Sect+Branch"; -1 none.
  int sortIndex = 0;

  // "Print Multiple Period Payslip?" (wwCheckBoxMultiplePeriod) and its range
  // (wwDBComboBox1, wwDBComboBox2).
  bool multiplePeriod = false;
  std::string fromPeriod;
  std::string toPeriod;

  // Giro date (wwDBDateTimePicker1); casual payment dates (wdbdtmpckrTermDataC1/C2).
  std::optional<Date> giroDate;
  std::optional<Date> casualPaymentFrom;
  std::optional<Date> casualPaymentTo;

  // "Payslip option" (wwDBComboBoxFORMAT): "Std format" or "Custom 1".
  std::string payslipFormat = "Std format";
  // "MVC option" (wwDBComboBoxMVC, PAYPARA.CHAR1): stored value "1" .. "5".
  std::string mvcOption;
  // "CPF option" (CPFContributionChk, PAYPARA.CHAR2): "3" "Cur Total CPF/ YTD CPF",
  // "4" "Print Both EE.CPF/ ER.CPF"; the box shows only outside the casual payroll.
  std::string cpfOption;
  bool cpfOptionVisible = true;
  // "Payslip Msg from:" (DBRadioGroupMsg): 0 "Employee", 1 "Global Setup", -1 none.
  int messageSource = 0;
  // Footer message (DBMemo1, PAYPARA.PAYSLIP_FOOTER).
  std::string footerText;
  // Labels of the total lines: DBEdit1 "BASIC", DBEdit5 "TOTAL NPL", DBEdit6 "TOTAL OT",
  // DBEdit7 "TOTAL SHIFT", DBEdit8 "TOTAL REST DAY".
  std::string basicLabel;
  std::string totalNplLabel;
  std::string totalOtLabel;
  std::string totalShiftLabel;
  std::string totalRestDayLabel;
  // Output folder of electronic payslips (wwDbEdtLocation).
  std::string fileLocation;

  // Print options, each by the caption of its check box.
  bool printZeroAmount = true;         // wwCheckBoxZeroAmt "Print Zero amount?"
  bool printCategory = false;          // wwCheckBoxCategory "Print Category?"
  bool printBankDetail = false;        // CheckBoxBank "Print Bank Detail?"
  bool printMso = false;               // CheckBoxMSO "Print MSO?"
  bool excludeBenefits = false;        // DBCheckBoxBenefit "Excludes  Benefits entry ?"
  bool excludeNettNotPositive = true;  // CheckBoxNETT "Excludes Net Salaries <= 0 ?"
  bool printCpfIndicator = false;      // chkCPF "Print CPF Indicator"
  bool printErCpfOnly = false;         // chkCPF_ER "Print ER.CPF only?"
  bool printErCpfOnlyVisible = false;  //   shown only for the casual payroll
  bool printPassword = false;          // chkPassword "Print Password?"
  bool printWorkingDays = false;       // chkWDAY "Print Working Days?"
  bool printNric = false;              // CheckBoxNRIC "Print NRIC? "
  bool printFwl = false;               // CheckBoxFWL "Print FWL"
  bool printAddress = false;           // CheckBoxAddr "Print Employee's Address?"
  bool printEmpNoOnAddress = false;    // chkEMP "Print Employee# on Address?"
  bool printDeptOnAddress = false;     // chkDept "Print Department  on Adrdress?"
  bool printPeriodOnAddress = false;   // chkPrd "Print Period on Address?"
  bool printOccupation = true;         // CheckBoxOccp "Print Occupation?"
  bool printYtd = true;                // CheckBoxYTD "Print YTD amount?"
  bool printSdf = false;               // CheckBoxSDF "Print SDF"
  bool printOvertimePeriod = true;     // chkSHOWOT "Print Overtime Period"
  bool printBasic = true;              // chkBASIC "Print Basic Salaries"
  bool printMidMonthAdvance = false;   // chkAdvanceMidMonthAdvance "Print Mid Month Advance?"
  bool printAnnualLeave = false;       // wwCheckBoxAnnu "Print Annual Leave?"
  bool printSickLeave = false;         // wwCheckBoxSick "Print Sick Leave?"

  // True when the pay period choice is "Mid && End Month".
  bool MidAndEndMonth() const { return payPeriodIndex == 4; }
  // True when the CPF option box is shown with "Cur Total CPF/ YTD CPF" chosen.
  bool CpfOptionFirst() const { return cpfOptionVisible && cpfOption == "3"; }
  // True when "Print ER.CPF only?" is shown and checked.
  bool ErCpfOnly() const { return printErCpfOnlyVisible && printErCpfOnly; }
  // True when the "Payslip option" is "Custom 1".
  bool Custom1Format() const { return payslipFormat == "Custom 1"; }
};

}  // namespace payslip::slip
